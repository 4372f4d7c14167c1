#pragma once
// The windowed build's presenter: an SDL window with a GL context, its events fed to the
// pointer service (in the view's pixels, origin bottom-left), F11 fullscreen, Escape to quit.
// A landscape window shows the portrait view centred (see render's Screen).
#include <memory>
#include <string>

#include "app/App.h"
#include "platform/Window.h"

namespace pl {

class WindowPresenter : public App::Presenter {
public:
    // Opens the window; nullptr with the reason in `error` when there is no display.
    static std::unique_ptr<WindowPresenter> Create(App& app, std::string& error);

    bool Pump() override;
    void Present() override;
    bool SaveScreenshot(const std::string& path, std::string& error) override;
    void Pace() override;

    Window& window() { return *window_; }

private:
    explicit WindowPresenter(std::unique_ptr<Window> w) : window_(std::move(w)) {}
    // Sizes the screen (render's Screen, the pointer's) for the window's drawable.
    void FitScreen();
    // A drawable position (origin top-left) in the view's pixels (origin bottom-left).
    Vec2 ToScreen(Vec2 drawableTopLeft) const;
    static bool InView(Vec2 screen);

    std::unique_ptr<Window> window_;
};

}  // namespace pl
