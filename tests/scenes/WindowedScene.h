#pragma once
// The windowed boot the screenshot suites share: one window per test process, whose GL context
// outlives each test's app (the app's GL resources need it to be freed), and a scene fixture's
// app booted into it on its own data directory.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "GameRegistry.h"
#include "app/App.h"
#include "app/WindowPresenter.h"
#include "input/Input.h"
#include "render/Image.h"

namespace plumbline::test {

class WindowedScene {
public:
    // Frames the window gets to take a new size before a test gives up on it.
    static constexpr int kResizeFrames = 120;

    static std::unique_ptr<pl::WindowPresenter>& Presenter() {
        static std::unique_ptr<pl::WindowPresenter> presenter;
        return presenter;
    }
    // For a suite's TearDownTestSuite.
    static void Close() { Presenter().reset(); }

    // Boots `app` windowed on a fresh `dataDir`, in a window of `width` x `height` when both are
    // given. Returns why the test cannot run here (no display, no GL window, a window that will not
    // take the size), or nothing; a failed boot leaves its reason in `error`.
    static std::optional<std::string> Boot(pl::App& app, const std::filesystem::path& dataDir, int width, int height,
                                           std::string& error) {
        if (!std::getenv("DISPLAY")) return "no display; run under xvfb-run";
        std::filesystem::remove_all(dataDir);
        std::filesystem::create_directories(dataDir);
        pl::AppOptions o;
        o.headless = false;
        o.dataDir = dataDir.string();
        if (width > 0 && height > 0) {
            o.width = width;
            o.height = height;
        }
        app.SetOptions(o);
        RegisterGame();
        if (!Presenter()) Presenter() = pl::WindowPresenter::Create(app, error);
        if (!Presenter()) return "no GL window: " + error;
        pl::WindowPresenter& p = *Presenter();
        if (width > 0 && height > 0) {
            if (p.window().IsFullscreen()) p.window().SetFullscreen(false);
            p.window().SetSize(width, height);
            for (int i = 0; i < kResizeFrames && p.window().DrawableSize().width != width; ++i) p.Pump();
            p.Pump();
            const pl::ScreenSize s = p.window().DrawableSize();
            if (s.width != width || s.height != height)
                return "window is " + std::to_string(s.width) + "x" + std::to_string(s.height);
        }
        const pl::ScreenSize s = p.window().DrawableSize();
        pl::Input::SetScreenSize(s.width, s.height);
        std::string bootError;
        error = app.Boot(bootError) ? "" : bootError.empty() ? "boot failed" : bootError;
        return std::nullopt;
    }

    // Runs `frame`, saves what it drew to `path`, shows it, and reads the file back.
    static std::optional<pl::Image> Shoot(const std::function<void()>& frame, const std::filesystem::path& path) {
        frame();
        std::string err;
        if (!Presenter()->SaveScreenshot(path.string(), err)) {
            ADD_FAILURE() << "screenshot " << path << ": " << err;
            return std::nullopt;
        }
        Presenter()->Present();
        auto img = pl::Image::Load(path, &err);
        if (!img) ADD_FAILURE() << err;
        return img;
    }
};

}  // namespace plumbline::test
