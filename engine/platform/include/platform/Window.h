#pragma once
// The game's window: SDL2 with an OpenGL 3.3 core context, portrait by default. It owns the
// context, presents frames paced to a target rate and turns SDL's events into WindowEvents.
// GL functions are not loaded here; the renderer loads them once the context is current.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/FrameClock.h"
#include "platform/FramePacer.h"
#include "platform/ScreenSize.h"
#include "platform/WindowEvent.h"

struct SDL_Window;

namespace pl {

struct WindowDef {
    std::string title = "Plumbline";
    int width = 540;  // window size in screen points, portrait
    int height = 960;
    bool resizable = true;
    bool highDpi = true;     // ask for a drawable at the display's full pixel density
    bool fullscreen = false; // start in desktop fullscreen (F11 toggles)
    bool vsync = true;       // sync swaps to the display where the driver allows it
    double targetFps = 60;   // frames are paced to this rate; <= 0 leaves them unpaced
    FrameClock* clock = nullptr;  // what Pace reads and sleeps on; null: the system clock
    int depthBits = 24;
    int stencilBits = 8;
};

// The definition every window starts from.
WindowDef DefaultWindowDef();

// What one PumpEvents call saw.
struct PumpResult {
    bool quit = false;     // the player closed the window or the system asked the game to end
    bool resized = false;  // the drawable size changed; drawable holds the new size
    ScreenSize drawable;
};

class Window {
public:
    static constexpr int kGLMajor = 3;
    static constexpr int kGLMinor = 3;

    using EventCallback = std::function<void(const WindowEvent&)>;

    struct CreateResult {
        std::unique_ptr<Window> window;  // null on failure
        std::string error;               // why it failed
    };

    // Opens a window with its GL context current. Without a display the error says so and
    // points at --headless.
    static CreateResult Create(const WindowDef& def = DefaultWindowDef());
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Makes this window's GL context current on the calling thread.
    bool MakeCurrent();
    // Shows the frame drawn since the last call.
    void Present();
    // Waits out the rest of the frame period where vsync does not hold the target rate. An
    // unpaced run (`--fast`) does not call it.
    void Pace();
    // Handles every pending event: quit and resize go into the result, F11 toggles fullscreen,
    // pointer, touch and key events go to onEvent (which may be empty).
    PumpResult PumpEvents(const EventCallback& onEvent);

    // Size in screen points.
    ScreenSize WindowSize() const;
    // Size of the GL drawable in pixels; larger than WindowSize on high-density displays.
    ScreenSize DrawableSize() const;
    // Drawable pixels per window point, horizontally.
    float PixelScale() const;

    void SetFullscreen(bool on);
    bool IsFullscreen() const;
    void ToggleFullscreen();

    // Whether swaps wait for the display.
    bool VsyncOn() const;
    void SetTargetFps(double fps);
    double TargetFps() const;
    // Whether Present sleeps to hold the target rate (off when vsync already holds it).
    bool PacingWithDelay() const;

private:
    Window() = default;
    void UpdatePacing();
    Vec2 ToDrawable(float x, float y) const;

    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;  // SDL_GLContext
    uint32_t windowId_ = 0;
    bool vsync_ = false;
    bool paceWithDelay_ = true;
    FramePacer pacer_;
    FrameClock* clock_ = nullptr;
};

}  // namespace pl
