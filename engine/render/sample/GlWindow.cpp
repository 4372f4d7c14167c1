/*
 * Opens an SDL window with a current GL context and closes both again. Create brings up the video
 * subsystem, the window and the context in that order, and the destructor releases whichever of
 * them exist in reverse. A window handed to a caller has both handles set, which MakeCurrent, Swap
 * and the size queries rely on.
 */
#include "GlWindow.h"

#include <SDL.h>

#include "render/GpuContext.h"

namespace pl {

std::unique_ptr<GlWindow> GlWindow::Create(const GlWindowOptions& o, std::string* error) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        if (error) *error = std::string("SDL video: ") + SDL_GetError();
        return nullptr;
    }
    // GL attributes are global to SDL and are read when the window and context are made, so
    // settings left by an earlier window are cleared and the new ones are all in place before
    // SDL_CreateWindow.
    SDL_GL_ResetAttributes();
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, o.es ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, o.es ? 0 : 3);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    // From here on a failed return runs the destructor, whose SDL_QuitSubSystem pairs the
    // successful init above.
    std::unique_ptr<GlWindow> w(new GlWindow());
    w->window_ = SDL_CreateWindow(o.title, SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, o.width, o.height,
                                  SDL_WINDOW_OPENGL | SDL_WINDOW_SHOWN);
    if (!w->window_) {
        if (error) *error = std::string("SDL window: ") + SDL_GetError();
        return nullptr;
    }
    w->context_ = SDL_GL_CreateContext(w->window_);
    if (!w->context_) {
        if (error) *error = std::string(o.es ? "GLES 3.0" : "GL 3.3 core") + " context: " + SDL_GetError();
        return nullptr;
    }
    SDL_GL_MakeCurrent(w->window_, static_cast<SDL_GLContext>(w->context_));
    SDL_GL_SetSwapInterval(o.vsync ? 1 : 0);
    return w;
}

GlWindow::~GlWindow() {
    // A window whose context could not be made leaves the generation alone, since no GL names were
    // lost.
    if (context_) {
        // Every GL name made in this context dies with it.
        GpuContext::MarkLost();
        SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
    }
    if (window_) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void GlWindow::MakeCurrent() { SDL_GL_MakeCurrent(window_, static_cast<SDL_GLContext>(context_)); }
void GlWindow::Swap() { SDL_GL_SwapWindow(window_); }

bool GlWindow::PumpEvents() {
    SDL_Event e;
    bool open = true;
    // The queue is drained even after a close request, so no event waits for the next call.
    while (SDL_PollEvent(&e))
        if (e.type == SDL_QUIT || (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_CLOSE)) open = false;
    return open;
}

int GlWindow::width() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    return w;
}

int GlWindow::height() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    return h;
}

}  // namespace pl
