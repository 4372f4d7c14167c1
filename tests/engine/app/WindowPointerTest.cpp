// The window's own mouse feeds the pointer for a player, and is kept out while a bot drives it:
// a real pointer crossing the window (the X server's pointer, a hand on the mouse) must not move
// the bot's drag.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "app/App.h"
#include "app/WindowPresenter.h"
#include "input/Input.h"

namespace pl {
namespace {

class WindowPointerTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display; run under xvfb-run";
        std::string err;
        presenter = WindowPresenter::Create(app, err);
        if (!presenter) GTEST_SKIP() << "no window: " << err;
        presenter->Pump();  // what the window system sent on creation
        Input::Reset();
    }
    void TearDown() override { Input::Reset(); }

    // The window system reports the mouse moved to window point (x, y), top-left origin.
    void WindowMouseMovesTo(int x, int y) {
        SDL_Event e{};
        e.motion.type = SDL_MOUSEMOTION;
        e.motion.windowID = SDL_GetWindowID(SDL_GL_GetCurrentWindow());
        e.motion.x = x;
        e.motion.y = y;
        ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
        presenter->Pump();
    }

    App app{"plumbline-window-pointer-test", "0"};
    std::unique_ptr<WindowPresenter> presenter;
};

TEST_F(WindowPointerTest, TheWindowMouseMovesThePointerOnlyWhileItFeedsIt) {
    const Vec2 held{100, 200};
    struct Case {
        bool fromWindow;
        bool movedByWindow;
    };
    for (const Case c : {Case{true, true}, Case{false, false}}) {
        SCOPED_TRACE(c.fromWindow ? "window feeds the pointer" : "a bot drives the pointer");
        app.mutableOptions().pointerFromWindow = c.fromWindow;
        Input::Reset();
        Input::Press(held);  // a drag under way
        Input::BeginFrame();
        WindowMouseMovesTo(300, 400);
        Input::BeginFrame();
        EXPECT_TRUE(Input::GetMouseButton());
        EXPECT_EQ(Input::mousePosition() != held, c.movedByWindow) << Input::mousePosition().x;
    }
}

}  // namespace
}  // namespace pl
