#pragma once
// The windowed build's presenter: an SDL window with a GL context, its events fed to the
// pointer service (flipped to bottom-left origin), F11 fullscreen, Escape to quit.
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
    Vec2 ToScreen(Vec2 drawableTopLeft) const;

    std::unique_ptr<Window> window_;
};

}  // namespace pl
