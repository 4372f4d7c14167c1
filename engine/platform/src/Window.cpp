#include "platform/Window.h"

#include <SDL.h>
#ifdef __linux__
#include <sched.h>
#endif

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <string>
#include <string_view>

#include "base/Log.h"

namespace pl {

namespace {

// The X input method's compose table, and an empty one.
constexpr const char* kComposeTableVariable = "XCOMPOSEFILE";
constexpr const char* kNoComposeTable = "/dev/null";
// The software rasteriser's thread count. It starts one thread per core it may run on, and a
// frame then waits for whichever thread the main thread or the X server took the core from;
// with twice as many threads the tiles left over go to those still running. On two cores this
// took the worst level's 99th-percentile frame from 20 ms to 10.
constexpr const char* kRasterThreadsVariable = "LP_NUM_THREADS";
constexpr int kRasterThreadsPerCore = 2;
constexpr int kMaxRasterThreads = 16;
// A window may take at most this share of the display's usable height, so the portrait window
// fits on short landscape screens.
constexpr float kMaxDisplayFraction = 0.9f;
// Vsync alone holds the target rate when the display refreshes no faster than this much above it.
constexpr double kRefreshTolerance = 0.05;
// SDL video drivers that run without a screen; a GL window there is of no use to a player.
constexpr std::string_view kScreenlessDrivers[] = {"dummy", "offscreen"};
// SDL_GL_SetSwapInterval: -1 syncs but lets a late frame tear instead of waiting a whole refresh.
constexpr int kAdaptiveVsync = -1;
constexpr int kVsync = 1;
constexpr int kNoVsync = 0;

std::string NoDisplayError(std::string_view why) {
    return "no display available (" + std::string(why) +
           "); run with --headless to play without a window";
}

bool IsScreenless(const char* driver) {
    if (!driver) return true;
    return std::find(std::begin(kScreenlessDrivers), std::end(kScreenlessDrivers), driver) !=
           std::end(kScreenlessDrivers);
}

// Shrinks a window size, keeping its shape, until it fits the usable part of display 0.
void FitToDisplay(int& width, int& height) {
    SDL_Rect usable;
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0 || usable.h <= 0 || usable.w <= 0) return;
    const float limitH = usable.h * kMaxDisplayFraction;
    const float limitW = usable.w * kMaxDisplayFraction;
    const float scale = std::min({1.0f, limitH / height, limitW / width});
    if (scale < 1.0f) {
        width = std::max(1, static_cast<int>(width * scale));
        height = std::max(1, static_cast<int>(height * scale));
    }
}

// The cores this process may run on.
int UsableCores() {
#ifdef __linux__
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof(set), &set) == 0) return std::max(1, CPU_COUNT(&set));
#endif
    return std::max(1, SDL_GetCPUCount());
}

// Holds a process environment variable, unless the player set it, while the window is made.
// Taken back after, so the programs the game starts (the browser a link opens) see the
// player's own environment.
class ScopedEnvDefault {
public:
    ScopedEnvDefault(const char* name, const std::string& value)
        : name_(name), ours_(std::getenv(name) == nullptr) {
        if (ours_) setenv(name_, value.c_str(), /*overwrite=*/0);
    }
    ~ScopedEnvDefault() {
        if (ours_) unsetenv(name_);
    }
    ScopedEnvDefault(const ScopedEnvDefault&) = delete;
    ScopedEnvDefault& operator=(const ScopedEnvDefault&) = delete;

private:
    const char* name_;
    const bool ours_;
};

}  // namespace

WindowDef DefaultWindowDef() { return WindowDef{}; }

Window::CreateResult Window::Create(const WindowDef& def) {
    // The game reads no typed text, so the X input method need not read the locale's compose
    // table: its parse was a tenth of the instructions before the first frame.
    const ScopedEnvDefault noComposeTable(kComposeTableVariable, kNoComposeTable);
    // The driver reads its thread count when the context's screen is made.
    const ScopedEnvDefault rasterThreads(
        kRasterThreadsVariable, std::to_string(std::min(kMaxRasterThreads, UsableCores() * kRasterThreadsPerCore)));
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return {nullptr, NoDisplayError(SDL_GetError())};
    const char* driver = SDL_GetCurrentVideoDriver();
    if (IsScreenless(driver) || SDL_GetNumVideoDisplays() < 1) {
        const std::string why = std::string("SDL video driver \"") + (driver ? driver : "none") + "\" has no screen";
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return {nullptr, NoDisplayError(why)};
    }

    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, kGLMajor);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, kGLMinor);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_FLAGS, SDL_GL_CONTEXT_FORWARD_COMPATIBLE_FLAG);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, def.depthBits);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, def.stencilBits);

    int width = def.width, height = def.height;
    if (!def.fullscreen) FitToDisplay(width, height);
    Uint32 flags = SDL_WINDOW_OPENGL;
    if (def.resizable) flags |= SDL_WINDOW_RESIZABLE;
    if (def.highDpi) flags |= SDL_WINDOW_ALLOW_HIGHDPI;
    if (def.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;

    std::unique_ptr<Window> w(new Window());
    w->window_ = SDL_CreateWindow(def.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                  flags);
    if (!w->window_) {
        std::string error = std::string("cannot create a window: ") + SDL_GetError();
        w.reset();
        return {nullptr, error};
    }
    w->windowId_ = SDL_GetWindowID(w->window_);
    w->context_ = SDL_GL_CreateContext(w->window_);
    if (!w->context_) {
        std::string error = "cannot create an OpenGL " + std::to_string(kGLMajor) + "." + std::to_string(kGLMinor) +
                            " core context: " + SDL_GetError();
        w.reset();
        return {nullptr, error};
    }
    if (!w->MakeCurrent()) {
        std::string error = std::string("cannot make the GL context current: ") + SDL_GetError();
        w.reset();
        return {nullptr, error};
    }

    if (def.vsync) {
        w->vsync_ = SDL_GL_SetSwapInterval(kAdaptiveVsync) == 0 || SDL_GL_SetSwapInterval(kVsync) == 0;
        if (!w->vsync_) log::Info("window: vsync unavailable ({}); pacing frames by sleeping", SDL_GetError());
    } else {
        SDL_GL_SetSwapInterval(kNoVsync);
    }
    w->clock_ = def.clock ? def.clock : &FrameClock::System();
    w->pacer_.SetTargetFps(def.targetFps);
    w->UpdatePacing();

    const ScreenSize ws = w->WindowSize(), ds = w->DrawableSize();
    log::Info("window: {}x{} points, {}x{} pixels, video driver {}, vsync {}", ws.width, ws.height, ds.width,
              ds.height, driver, w->vsync_ ? "on" : "off");
    return {std::move(w), {}};
}

Window::~Window() {
    if (context_) SDL_GL_DeleteContext(context_);
    if (window_) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool Window::MakeCurrent() { return SDL_GL_MakeCurrent(window_, context_) == 0; }

void Window::Present() { SDL_GL_SwapWindow(window_); }

void Window::Pace() {
    if (!paceWithDelay_) return;
    // The sleep is whole milliseconds; waking up to one early is fine because the pacer's
    // deadlines do not move with it.
    clock_->SleepFor(pacer_.EndFrame(clock_->Now()));
}

PumpResult Window::PumpEvents(const EventCallback& onEvent) {
    PumpResult result;
    auto forward = [&](const WindowEvent& e) {
        if (onEvent) onEvent(e);
    };
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        WindowEvent out;
        out.timestampMs = e.common.timestamp;
        switch (e.type) {
            case SDL_QUIT:
                result.quit = true;
                break;
            case SDL_WINDOWEVENT:
                if (e.window.windowID != windowId_) break;
                if (e.window.event == SDL_WINDOWEVENT_CLOSE) result.quit = true;
                if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) result.resized = true;
                if (e.window.event == SDL_WINDOWEVENT_DISPLAY_CHANGED) UpdatePacing();
                break;
            case SDL_KEYDOWN:
            case SDL_KEYUP:
                if (e.key.keysym.sym == SDLK_F11) {
                    if (e.type == SDL_KEYDOWN && !e.key.repeat) ToggleFullscreen();
                    break;
                }
                out.type = e.type == SDL_KEYDOWN ? WindowEventType::KeyDown : WindowEventType::KeyUp;
                out.key = e.key.keysym.sym;
                out.scancode = e.key.keysym.scancode;
                out.modifiers = e.key.keysym.mod;
                out.repeat = e.key.repeat != 0;
                forward(out);
                break;
            // SDL also reports each touch as a mouse event; those copies are dropped so that one
            // finger is one pointer, delivered through the touch events below.
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
                if (e.button.which == SDL_TOUCH_MOUSEID) break;
                out.type = e.type == SDL_MOUSEBUTTONDOWN ? WindowEventType::PointerDown : WindowEventType::PointerUp;
                out.button = e.button.button;
                out.position = ToDrawable(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
                forward(out);
                break;
            case SDL_MOUSEMOTION:
                if (e.motion.which == SDL_TOUCH_MOUSEID) break;
                out.type = WindowEventType::PointerMove;
                out.position = ToDrawable(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y));
                forward(out);
                break;
            case SDL_MOUSEWHEEL: {
                if (e.wheel.which == SDL_TOUCH_MOUSEID) break;
                const float flip = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
                out.type = WindowEventType::Wheel;
                out.wheel = Vec2(e.wheel.preciseX, e.wheel.preciseY) * flip;
                out.position = ToDrawable(static_cast<float>(e.wheel.mouseX), static_cast<float>(e.wheel.mouseY));
                forward(out);
                break;
            }
            case SDL_FINGERDOWN:
            case SDL_FINGERUP:
            case SDL_FINGERMOTION: {
                out.type = e.type == SDL_FINGERDOWN ? WindowEventType::PointerDown
                           : e.type == SDL_FINGERUP ? WindowEventType::PointerUp
                                                    : WindowEventType::PointerMove;
                out.source = PointerSource::Touch;
                out.pointerId = e.tfinger.fingerId;
                // Touch positions come normalised to the window.
                const ScreenSize d = DrawableSize();
                out.position = Vec2(e.tfinger.x * static_cast<float>(d.width),
                                    e.tfinger.y * static_cast<float>(d.height));
                forward(out);
                break;
            }
            default:
                break;
        }
    }
    result.drawable = DrawableSize();
    return result;
}

ScreenSize Window::WindowSize() const {
    ScreenSize s;
    SDL_GetWindowSize(window_, &s.width, &s.height);
    return s;
}

ScreenSize Window::DrawableSize() const {
    ScreenSize s;
    SDL_GL_GetDrawableSize(window_, &s.width, &s.height);
    return s;
}

float Window::PixelScale() const {
    const ScreenSize w = WindowSize();
    if (w.width <= 0) return 1.0f;
    return static_cast<float>(DrawableSize().width) / static_cast<float>(w.width);
}

void Window::SetSize(int width, int height) { SDL_SetWindowSize(window_, width, height); }

void Window::SetFullscreen(bool on) {
    if (SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        log::Warn("window: cannot {} fullscreen: {}", on ? "enter" : "leave", SDL_GetError());
    } else {
        const ScreenSize d = DrawableSize();
        log::Info("window: fullscreen {}, {}x{} pixels", on ? "on" : "off", d.width, d.height);
    }
    UpdatePacing();
}

bool Window::IsFullscreen() const { return (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0; }

void Window::ToggleFullscreen() { SetFullscreen(!IsFullscreen()); }

bool Window::VsyncOn() const { return vsync_; }

void Window::SetTargetFps(double fps) {
    pacer_.SetTargetFps(fps);
    UpdatePacing();
}

double Window::TargetFps() const { return pacer_.TargetFps(); }

bool Window::PacingWithDelay() const { return paceWithDelay_; }

void Window::UpdatePacing() {
    pacer_.Reset();
    if (pacer_.TargetFps() <= 0) {
        paceWithDelay_ = false;
        return;
    }
    SDL_DisplayMode mode;
    const bool known = SDL_GetWindowDisplayMode(window_, &mode) == 0 && mode.refresh_rate > 0;
    // Sleeping on top of vsync only helps when the display runs faster than the target; at or
    // near the target it would make swaps miss refreshes.
    paceWithDelay_ = !vsync_ || !known || mode.refresh_rate > pacer_.TargetFps() * (1.0 + kRefreshTolerance);
}

Vec2 Window::ToDrawable(float x, float y) const {
    const ScreenSize w = WindowSize(), d = DrawableSize();
    if (w.width <= 0 || w.height <= 0) return {x, y};
    return {x * static_cast<float>(d.width) / static_cast<float>(w.width),
            y * static_cast<float>(d.height) / static_cast<float>(w.height)};
}

}  // namespace pl
