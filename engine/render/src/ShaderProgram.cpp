/*
 * Turns embedded shader bodies into linked GL programs and sets their uniforms. Build asks
 * ShaderSource for each stage's body, composes the full text, compiles both stages and links them,
 * cleaning up its GL objects on each failure path. The finished object owns the program id and
 * deletes it on destruction, so a GL context must be current throughout its life. Uniform setters
 * go through a per-program location cache and act on the program in use, so Use comes before Set.
 */
#include "render/ShaderProgram.h"

#include <epoxy/gl.h>

#include <glm/gtc/type_ptr.hpp>

#include "render/GpuContext.h"

namespace pl {

namespace {

std::string InfoLog(GLuint obj, bool isProgram) {
    GLint len = 0;
    if (isProgram)
        glGetProgramiv(obj, GL_INFO_LOG_LENGTH, &len);
    else
        glGetShaderiv(obj, GL_INFO_LOG_LENGTH, &len);
    // The reported length counts the terminating null, so 0 or 1 means no text; one byte is still
    // allocated, and the loop below strips trailing nulls and newlines.
    std::string log(static_cast<size_t>(len > 1 ? len : 1), '\0');
    if (isProgram)
        glGetProgramInfoLog(obj, len, nullptr, log.data());
    else
        glGetShaderInfoLog(obj, len, nullptr, log.data());
    while (!log.empty() && (log.back() == '\0' || log.back() == '\n')) log.pop_back();
    return log;
}

// Returns the shader id, or 0 with `log` set.
GLuint Compile(ShaderStage stage, const std::string& text, std::string* log) {
    GLuint s = glCreateShader(stage == ShaderStage::Vertex ? GL_VERTEX_SHADER : GL_FRAGMENT_SHADER);
    const char* src = text.c_str();
    // A null length array tells GL that the source is null-terminated.
    glShaderSource(s, 1, &src, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        *log = InfoLog(s, false);
        // The log has to be fetched before this, since it goes away with the shader.
        glDeleteShader(s);
        return 0;
    }
    return s;
}

const char* StageName(ShaderStage s) { return s == ShaderStage::Vertex ? "vertex" : "fragment"; }

// "shader 'lit'" or "shader 'lit' [PL_FOG PL_TEXTURE]".
std::string Label(std::string_view name, const std::vector<std::string>& features) {
    std::string l = "shader '" + std::string(name) + "'";
    if (features.empty()) return l;
    l += " [";
    for (size_t i = 0; i < features.size(); ++i) l += (i ? " " : "") + features[i];
    return l + "]";
}

}  // namespace

ShaderProgram::~ShaderProgram() {
    if (id_) glDeleteProgram(id_);
}

std::string ShaderProgram::CompileCheck(ShaderStage stage, const std::string& text) {
    std::string log;
    GLuint s = Compile(stage, text, &log);
    if (s) glDeleteShader(s);
    // An empty result means success, so a failure with an empty log needs substitute text.
    return s ? std::string() : (log.empty() ? "compile failed without a log" : log);
}

std::unique_ptr<ShaderProgram> ShaderProgram::Build(std::string_view name, ShaderTarget target, std::string* error,
                                                    const std::vector<std::string>& features) {
    // Counts attempts, including those that fail below.
    ++GpuContext::MutableCounters().programBuilds;
    // Zero marks a stage not yet compiled, so the cleanup loops skip it. If the fragment stage
    // fails, only the vertex shader is deleted.
    GLuint stages[2] = {0, 0};
    const ShaderStage kinds[2] = {ShaderStage::Vertex, ShaderStage::Fragment};
    for (int i = 0; i < 2; ++i) {
        std::string_view body = ShaderSource::Body(name, kinds[i]);
        if (body.empty()) {
            if (error) *error = Label(name, features) + ": no " + StageName(kinds[i]) + " stage embedded";
            for (GLuint s : stages)
                if (s) glDeleteShader(s);
            return nullptr;
        }
        std::string log;
        stages[i] = Compile(kinds[i], ShaderSource::Compose(target, kinds[i], body, features), &log);
        if (!stages[i]) {
            if (error) *error = Label(name, features) + " " + StageName(kinds[i]) + " stage: " + log;
            for (GLuint s : stages)
                if (s) glDeleteShader(s);
            return nullptr;
        }
    }
    GLuint prog = glCreateProgram();
    glAttachShader(prog, stages[0]);
    glAttachShader(prog, stages[1]);
    glLinkProgram(prog);
    // Attached shaders are only flagged for deletion here; GL frees them when the program itself
    // is deleted, so this holds for both link outcomes.
    glDeleteShader(stages[0]);
    glDeleteShader(stages[1]);
    GLint ok = 0;
    glGetProgramiv(prog, GL_LINK_STATUS, &ok);
    if (!ok) {
        if (error) *error = Label(name, features) + " link: " + InfoLog(prog, true);
        glDeleteProgram(prog);
        return nullptr;
    }
    return std::unique_ptr<ShaderProgram>(new ShaderProgram(std::string(name), prog));
}

void ShaderProgram::Use() const { glUseProgram(id_); }

// Asks GL once per name and remembers the answer. A -1 for an unknown or optimised-out uniform is
// cached too, and glUniform calls silently ignore that location.
int ShaderProgram::Location(const char* uniform) {
    auto it = locations_.find(uniform);
    if (it != locations_.end()) return it->second;
    int loc = glGetUniformLocation(id_, uniform);
    locations_.emplace(uniform, loc);
    return loc;
}

// The location comes from this program, but glUniform writes to whichever program is current, so
// another one being bound would receive the value or raise a GL error.
void ShaderProgram::Set(const char* u, int v) { glUniform1i(Location(u), v); }
void ShaderProgram::Set(const char* u, float v) { glUniform1f(Location(u), v); }
void ShaderProgram::Set(const char* u, const Vec2& v) { glUniform2fv(Location(u), 1, glm::value_ptr(v)); }
void ShaderProgram::Set(const char* u, const Vec3& v) { glUniform3fv(Location(u), 1, glm::value_ptr(v)); }
void ShaderProgram::Set(const char* u, const Vec4& v) { glUniform4fv(Location(u), 1, glm::value_ptr(v)); }
void ShaderProgram::Set(const char* u, const glm::mat3& v) {
    // GL_FALSE means no transpose, because glm already stores matrices column by column as GL
    // expects.
    glUniformMatrix3fv(Location(u), 1, GL_FALSE, glm::value_ptr(v));
}
void ShaderProgram::Set(const char* u, const Mat4& v) {
    glUniformMatrix4fv(Location(u), 1, GL_FALSE, glm::value_ptr(v));
}

}  // namespace pl
