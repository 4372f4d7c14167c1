/*
 * Checks window creation, its failure messages, drawing and event translation against real SDL.
 * Tests of the no-display errors change the environment and run anywhere; the rest skip themselves
 * when no display is available. The fixture hands each test a freshly created window, and the
 * input test pushes synthetic events into SDL's queue and reads them back through PumpEvents.
 * SDL's video state is shared by the whole process, so the tests also check that a failed or
 * closed window leaves it shut down.
 */
#include "platform/Window.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <vector>

#include "platform/DeviceInfo.h"

namespace pl {
namespace {

bool HaveDisplay() { return std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY"); }

// Sets or unsets an environment variable for the object's lifetime.
class EnvOverride {
public:
    // The name is kept as a pointer and must outlive the object; string literals do. A null value
    // means unset.
    EnvOverride(const char* name, const char* value) : name_(name) {
        // The old value is copied before the change, since setenv may invalidate the pointer
        // getenv returned.
        if (const char* old = std::getenv(name)) old_ = old;
        if (value) setenv(name, value, 1);
        else unsetenv(name);
    }
    ~EnvOverride() {
        if (old_) setenv(name_, old_->c_str(), 1);
        else unsetenv(name_);
    }

private:
    const char* name_;
    // Empty means the variable was not set, which is different from being set to an empty string
    // and is restored differently.
    std::optional<std::string> old_;
};

TEST(WindowNoDisplay, ErrorSaysSoAndPointsAtHeadless) {
    // All three are cleared because any of them could steer SDL to a usable or different driver.
    EnvOverride display("DISPLAY", nullptr), wayland("WAYLAND_DISPLAY", nullptr), driver("SDL_VIDEODRIVER", nullptr);
    auto created = Window::Create();
    EXPECT_EQ(created.window, nullptr);
    EXPECT_NE(created.error.find("no display"), std::string::npos) << created.error;
    EXPECT_NE(created.error.find("--headless"), std::string::npos) << created.error;
    // A failed Create must not leave the video subsystem initialised.
    EXPECT_EQ(SDL_WasInit(SDL_INIT_VIDEO), 0u);
}

TEST(WindowNoDisplay, ScreenlessDriverCountsAsNoDisplay) {
    // SDL's dummy driver starts without any screen, so the error cannot depend on SDL itself
    // failing.
    EnvOverride driver("SDL_VIDEODRIVER", "dummy");
    auto created = Window::Create();
    EXPECT_EQ(created.window, nullptr);
    EXPECT_NE(created.error.find("--headless"), std::string::npos) << created.error;
}

// The driver settings the window makes hold only while it is made: a program the game starts
// sees the player's environment, and a value the player set is left as it was.
TEST(WindowEnvironment, DriverSettingsAreTakenBackAndThePlayersOwnKept) {
    if (!HaveDisplay()) GTEST_SKIP() << "no display; run under xvfb-run";
    // The cast gives both entries the type const char*; a bare nullptr next to a string would not
    // deduce.
    for (const char* players : {static_cast<const char*>(nullptr), "3"}) {
        SCOPED_TRACE(players ? players : "unset");
        EnvOverride threads("LP_NUM_THREADS", players), compose("XCOMPOSEFILE", players ? "/tmp/compose" : nullptr);
        WindowDef def = DefaultWindowDef();
        def.vsync = false;
        auto created = Window::Create(def);
        ASSERT_NE(created.window, nullptr) << created.error;
        if (players) {
            // Read while the window is still alive, so the settings must be back by the time
            // Create returns, not merely once the window closes.
            EXPECT_STREQ(std::getenv("LP_NUM_THREADS"), "3");
            EXPECT_STREQ(std::getenv("XCOMPOSEFILE"), "/tmp/compose");
        } else {
            EXPECT_EQ(std::getenv("LP_NUM_THREADS"), nullptr);
            EXPECT_EQ(std::getenv("XCOMPOSEFILE"), nullptr);
        }
    }
}

class WindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!HaveDisplay()) GTEST_SKIP() << "no display; run under xvfb-run";
        WindowDef def = DefaultWindowDef();
        def.vsync = false;
        auto created = Window::Create(def);
        // A display variable can be set while no display is usable; that is a skip, whereas any
        // other creation error fails the test.
        if (!created.window && created.error.find("no display") != std::string::npos) GTEST_SKIP() << created.error;
        ASSERT_NE(created.window, nullptr) << created.error;
        window = std::move(created.window);
    }

    std::unique_ptr<Window> window;
};

TEST_F(WindowTest, OpensACoreContextDrawsAFrameAndCloses) {
    int major = 0, minor = 0, profile = 0;
    SDL_GL_GetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, &major);
    SDL_GL_GetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, &minor);
    SDL_GL_GetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, &profile);
    // Folds the version into one number so that a newer context passes: 4.1 becomes 41, which is
    // at least 33 for 3.3.
    EXPECT_GE(major * 10 + minor, Window::kGLMajor * 10 + Window::kGLMinor);
    EXPECT_EQ(profile, SDL_GL_CONTEXT_PROFILE_CORE);

    // Portrait at the default shape, shrunk only to fit the screen.
    const ScreenSize ws = window->WindowSize(), ds = window->DrawableSize();
    EXPECT_GT(ws.height, ws.width);
    // 540 / 960 is 0.5625; the tolerance absorbs rounding to whole pixels when the window is
    // shrunk.
    EXPECT_NEAR(static_cast<double>(ws.width) / ws.height, 540.0 / 960.0, 0.01);
    EXPECT_NEAR(ds.width, ws.width * window->PixelScale(), 1.0);

    DeviceInfo info;
    info.UseWindow(window.get());
    EXPECT_EQ(info.Screen(), ds);

    // Clear to a colour and read it back from the frame about to be shown.
    using ClearColorFn = void (*)(float, float, float, float);
    using ClearFn = void (*)(unsigned);
    using ReadPixelsFn = void (*)(int, int, int, int, unsigned, unsigned, void*);
    // The context must be current before the GL functions are looked up and called.
    ASSERT_TRUE(window->MakeCurrent());
    auto clearColor = reinterpret_cast<ClearColorFn>(SDL_GL_GetProcAddress("glClearColor"));
    auto clear = reinterpret_cast<ClearFn>(SDL_GL_GetProcAddress("glClear"));
    auto readPixels = reinterpret_cast<ReadPixelsFn>(SDL_GL_GetProcAddress("glReadPixels"));
    ASSERT_TRUE(clearColor && clear && readPixels);
    constexpr unsigned kColorBufferBit = 0x4000, kRGBA = 0x1908, kUnsignedByte = 0x1401;
    clearColor(1.0f, 0.0f, 0.0f, 1.0f);
    clear(kColorBufferBit);
    unsigned char pixel[4] = {};
    // Read before Present, because the back buffer's contents are undefined after a swap.
    readPixels(ds.width / 2, ds.height / 2, 1, 1, kRGBA, kUnsignedByte, pixel);
    EXPECT_EQ(pixel[0], 255);
    EXPECT_EQ(pixel[1], 0);
    window->Present();

    // Detached before the window is destroyed, so info is not left holding a pointer to a dead
    // window.
    info.UseWindow(nullptr);
    window.reset();
    EXPECT_EQ(SDL_WasInit(SDL_INIT_VIDEO), 0u);
}

TEST_F(WindowTest, PumpForwardsInputAndReportsQuitAndResize) {
    // Relies on the new window's context being current; the pushed events need its id.
    const Uint32 id = SDL_GetWindowID(SDL_GL_GetCurrentWindow());
    const ScreenSize ds = window->DrawableSize();
    const float scale = window->PixelScale();
    window->PumpEvents({});  // drain what the window system sent on creation

    // SDL_PushEvent returns 1 only when the event was queued; 0 means a filter dropped it.
    auto push = [](SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError(); };
    SDL_Event e{};
    e.button = {SDL_MOUSEBUTTONDOWN, 0, id, 0, SDL_BUTTON_LEFT, SDL_PRESSED, 1, 0, 10, 20};
    push(e);
    e.button.which = SDL_TOUCH_MOUSEID;  // SDL's mouse copy of a touch: dropped
    push(e);
    e = {};
    e.tfinger = {SDL_FINGERDOWN, 0, 1, 77, 0.5f, 0.25f, 0, 0, 1, id};
    push(e);
    e = {};
    e.key = {SDL_KEYDOWN, 0, id, SDL_PRESSED, 0, 0, 0, {SDL_SCANCODE_A, SDLK_a, KMOD_NONE, 0}};
    push(e);
    e = {};
    // Repeats the current size, so resized comes from the event itself and not from a changed
    // size.
    e.window = {SDL_WINDOWEVENT, 0, id, SDL_WINDOWEVENT_SIZE_CHANGED, 0, 0, 0, ds.width, ds.height};
    push(e);

    std::vector<WindowEvent> got;
    auto collect = [&](const WindowEvent& ev) { got.push_back(ev); };
    PumpResult r = window->PumpEvents(collect);
    EXPECT_FALSE(r.quit);
    EXPECT_TRUE(r.resized);
    EXPECT_EQ(r.drawable, window->DrawableSize());

    // Five events went in. The mouse copy of the touch is dropped and the size change is reported
    // in the result, which leaves three.
    ASSERT_EQ(got.size(), 3u);
    EXPECT_EQ(got[0].type, WindowEventType::PointerDown);
    EXPECT_EQ(got[0].source, PointerSource::Mouse);
    EXPECT_EQ(got[0].button, SDL_BUTTON_LEFT);
    // Mouse positions arrive in window units: at a scale of 2, (10, 20) becomes (20, 40).
    EXPECT_FLOAT_EQ(got[0].position.x, 10 * scale);
    EXPECT_FLOAT_EQ(got[0].position.y, 20 * scale);
    // Touches come normalised to the window and leave in drawable pixels.
    EXPECT_EQ(got[1].type, WindowEventType::PointerDown);
    EXPECT_EQ(got[1].source, PointerSource::Touch);
    EXPECT_EQ(got[1].pointerId, 77);
    // For a 540 by 960 drawable, (0.5, 0.25) becomes (270, 240).
    EXPECT_FLOAT_EQ(got[1].position.x, 0.5f * ds.width);
    EXPECT_FLOAT_EQ(got[1].position.y, 0.25f * ds.height);
    EXPECT_EQ(got[2].type, WindowEventType::KeyDown);
    EXPECT_EQ(got[2].key, SDLK_a);
    EXPECT_EQ(got[2].scancode, SDL_SCANCODE_A);

    // F11 toggles fullscreen and is not passed on; a repeat of it does nothing.
    got.clear();
    const bool wasFullscreen = window->IsFullscreen();
    e = {};
    // Press, repeat and release go in together. If the repeat toggled too, the window would be
    // back in its first state and the check below would fail.
    e.key = {SDL_KEYDOWN, 0, id, SDL_PRESSED, 0, 0, 0, {SDL_SCANCODE_F11, SDLK_F11, KMOD_NONE, 0}};
    push(e);
    e.key.repeat = 1;
    push(e);
    e.key.type = SDL_KEYUP;
    e.key.repeat = 0;
    push(e);
    window->PumpEvents(collect);
    EXPECT_NE(window->IsFullscreen(), wasFullscreen);
    // Only F11 is ruled out, since the mode change may bring window-system events of its own.
    for (const auto& ev : got) EXPECT_NE(ev.key, SDLK_F11);
    window->SetFullscreen(false);
    EXPECT_FALSE(window->IsFullscreen());

    e = {};
    e.type = SDL_QUIT;
    push(e);
    // Quit is reported in the result, so it is seen even without a callback.
    EXPECT_TRUE(window->PumpEvents({}).quit);
}

}  // namespace
}  // namespace pl
