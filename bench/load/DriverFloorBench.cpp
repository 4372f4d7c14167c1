// The memory a window costs before the game puts anything in it: the same window and GL context
// the game opens, one small program compiled and a full-window triangle drawn for a few frames,
// then the process's peak resident memory. Under a software rasteriser this is mostly the driver
// (its compiler library alone is over half), so it is the floor under the game's windowed peak.
// Prints "driver_floor peak_mib=X"; exits 1 when no window opens.
#include <epoxy/gl.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "platform/Window.h"

namespace {

constexpr int kFrames = 60;

constexpr const char* kVertex = R"(#version 330 core
void main() {
    vec2 corner[3] = vec2[](vec2(-1.0, -1.0), vec2(3.0, -1.0), vec2(-1.0, 3.0));
    gl_Position = vec4(corner[gl_VertexID], 0.0, 1.0);
})";
constexpr const char* kFragment = R"(#version 330 core
out vec4 color;
void main() { color = vec4(gl_FragCoord.xy / 1024.0, 0.5, 1.0); })";

// Peak resident set in MiB from /proc/self/status (VmHWM), or -1 where there is none.
double PeakMiB() {
    std::ifstream status("/proc/self/status");
    std::string key;
    while (status >> key) {
        if (key == "VmHWM:") {
            double kib = 0;
            status >> kib;
            return kib / 1024.0;
        }
        status.ignore(1 << 12, '\n');
    }
    return -1;
}

GLuint Compile(GLenum stage, const char* text) {
    const GLuint shader = glCreateShader(stage);
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    return shader;
}

}  // namespace

int main() {
    pl::WindowDef def = pl::DefaultWindowDef();
    def.vsync = false;
    auto created = pl::Window::Create(def);
    if (!created.window) {
        std::fprintf(stderr, "driver_floor: %s\n", created.error.c_str());
        return 1;
    }
    const GLuint program = glCreateProgram();
    glAttachShader(program, Compile(GL_VERTEX_SHADER, kVertex));
    glAttachShader(program, Compile(GL_FRAGMENT_SHADER, kFragment));
    glLinkProgram(program);
    GLint linked = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &linked);
    if (!linked) {
        std::fprintf(stderr, "driver_floor: the program does not link\n");
        return 1;
    }
    GLuint vertexArray = 0;
    glGenVertexArrays(1, &vertexArray);
    glBindVertexArray(vertexArray);
    glUseProgram(program);
    for (int i = 0; i < kFrames; ++i) {
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
        glDrawArrays(GL_TRIANGLES, 0, 3);
        created.window->Present();
    }
    glFinish();
    std::printf("driver_floor peak_mib=%.1f\n", PeakMiB());
    return 0;
}
