#pragma once
// An SDL window with a GL 3.3 core (or ES 3.0) context, for tests, benchmarks and the demo.
#include <memory>
#include <string>

struct SDL_Window;

namespace pl {

struct GlWindowOptions {
    int width = 540;
    int height = 960;
    const char* title = "Plumbline render";
    bool es = false;  // GLSL ES 3.00 / GLES 3.0 context instead of desktop core
    bool vsync = false;
};

class GlWindow {
public:
    // nullptr with SDL's reason when no window or context can be made (no display, no GL 3.3).
    static std::unique_ptr<GlWindow> Create(const GlWindowOptions& options, std::string* error);
    ~GlWindow();
    GlWindow(const GlWindow&) = delete;
    GlWindow& operator=(const GlWindow&) = delete;

    void MakeCurrent();
    void Swap();
    // Handles pending events; false once the window was asked to close.
    bool PumpEvents();
    int width() const;
    int height() const;
    SDL_Window* sdl() const { return window_; }

private:
    GlWindow() = default;
    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
};

}  // namespace pl
