/*
 * Connects an app to a real window: it sizes the screen to the drawable area, turns window events
 * into Input calls and presents finished frames. Create fits the screen before handing out the
 * presenter, because pointer conversion depends on the view offsets that Screen works out. Pump
 * then refits it as the window changes.
 */
#include "app/WindowPresenter.h"

#include <SDL2/SDL_keycode.h>

#include "input/Input.h"
#include "render/Screen.h"
#include "render/Screenshot.h"

namespace pl {

// On failure returns nullptr with the window's error text in `error`.
std::unique_ptr<WindowPresenter> WindowPresenter::Create(App& app, std::string& error) {
    WindowDef def = DefaultWindowDef();
    def.title = app.productName();
    def.width = app.options().width;
    def.height = app.options().height;
    def.clock = &app.clock();
    auto made = Window::Create(def);
    if (!made.window) {
        error = made.error;
        return nullptr;
    }
    auto p = std::unique_ptr<WindowPresenter>(new WindowPresenter(std::move(made.window)));
    p->FitScreen();
    // The device gets a plain pointer; the presenter keeps ownership of the window.
    app.device().UseWindow(p->window_.get());
    return p;
}

// Screen must be set first: Input takes the resulting view size, which can be smaller than the
// drawable when there are bars.
void WindowPresenter::FitScreen() {
    const ScreenSize s = window_->DrawableSize();
    Screen::SetSize(s.width, s.height);
    Input::SetScreenSize(Screen::width(), Screen::height());
}

// Flips y from top-down to bottom-up and makes the point relative to the view. With a drawable
// 1080 high and a view offset of (240, 0), (300, 80) becomes (60, 1000).
Vec2 WindowPresenter::ToScreen(Vec2 p) const {
    const ScreenSize s = window_->DrawableSize();
    return {p.x - static_cast<float>(Screen::viewX()), static_cast<float>(s.height) - p.y - static_cast<float>(Screen::viewY())};
}

// The far edges are exclusive: in a view 800 wide, x = 799.5 is inside and x = 800 is not.
bool WindowPresenter::InView(Vec2 p) {
    return p.x >= 0.f && p.y >= 0.f && p.x < static_cast<float>(Screen::width()) &&
           p.y < static_cast<float>(Screen::height());
}

// Returns false once Escape or the window asks to quit; events left in the same pump are still
// handled.
bool WindowPresenter::Pump() {
    bool quit = false;
    // Read at every pump: one presenter may serve several apps in turn (screenshot tests).
    const App* app = App::Current();
    const bool pointer = !app || app->options().pointerFromWindow;
    PumpResult r = window_->PumpEvents([&](const WindowEvent& e) {
        const bool pointerEvent = e.type == WindowEventType::PointerDown || e.type == WindowEventType::PointerUp ||
                                  e.type == WindowEventType::PointerMove;
        // Drops only pointer events, so keys keep working when the pointer comes from elsewhere.
        if (pointerEvent && !pointer) return;
        switch (e.type) {
            case WindowEventType::PointerDown:
                // A press on the bars beside the view touches nothing of the game.
                if ((e.source == PointerSource::Touch || e.button == 1) && InView(ToScreen(e.position)))
                    Input::Press(ToScreen(e.position));
                break;
            case WindowEventType::PointerUp:
                // No InView test here: a drag that began in the view and ends on the bars must
                // still release.
                if (e.source == PointerSource::Touch || e.button == 1) Input::Release(ToScreen(e.position));
                break;
            case WindowEventType::PointerMove: Input::Move(ToScreen(e.position)); break;
            case WindowEventType::KeyDown:
                // A held key repeats, which would otherwise toggle fullscreen over and over.
                if (e.repeat) break;
                if (e.key == SDLK_F11) window_->ToggleFullscreen();
                else if (e.key == SDLK_ESCAPE) quit = true;
                else if (e.key == SDLK_SPACE) Input::PressKey("Space");
                break;
            default: break;
        }
    });
    // A resize (by the player, or F11) lays the next frame out for the new size.
    if (r.resized || r.drawable.width > 0) FitScreen();
    return !(quit || r.quit);
}

void WindowPresenter::Present() { window_->Present(); }

void WindowPresenter::Pace() { window_->Pace(); }

bool WindowPresenter::SaveScreenshot(const std::string& path, std::string& error) {
    // Captures the full drawable, bars included, not just the view.
    const ScreenSize s = window_->DrawableSize();
    return Screenshot::Save(path, s.width, s.height, &error);
}

}  // namespace pl
