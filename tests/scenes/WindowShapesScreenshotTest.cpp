// The game in a landscape window, drawn through the GL renderer: the portrait view sits centred
// between black bars with the 3D scene and the UI inside it, the start button lands where the
// pointer finds it, and a resize by the player or F11 lays the next frames out for the new size.
// The frames are saved to test-output/shapes/.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <unistd.h>

#include "LevelPlayFixture.h"
#include "WindowedScene.h"
#include "app/WindowPresenter.h"
#include "render/Image.h"
#include "render/Screen.h"
#include "ui/RectTransform.h"

namespace plumbline::test {
namespace {

namespace fs = std::filesystem;

constexpr int kWide = 960, kShort = 540;
// The largest channel of a bar's pixel.
constexpr int kBarMax = 8;

bool Dark(const uint8_t* p) { return p[0] <= kBarMax && p[1] <= kBarMax && p[2] <= kBarMax; }

// Rows are stored top first.
bool ColumnDark(const pl::Image& img, int x) {
    for (int y = 0; y < img.height(); ++y)
        if (!Dark(img.At(x, y))) return false;
    return true;
}

class WindowShapesTest : public LevelPlayFixture {
protected:
    static void TearDownTestSuite() { WindowedScene::Close(); }

    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        dataDir_ = fs::temp_directory_path() / ("pl_shapes_" + std::string(info->name()) + "_" + std::to_string(::getpid()));
        std::string err;
        if (auto skip = WindowedScene::Boot(app_, dataDir_, kWide, kShort, err)) GTEST_SKIP() << *skip;
        ASSERT_TRUE(err.empty()) << err;
        presenter_ = WindowedScene::Presenter().get();
        booted_ = true;
    }
    void TearDown() override {
        if (booted_) LevelPlayFixture::TearDown();
    }
    // One frame with the window's events pumped first, as the app's loop runs it.
    void WindowFrame() {
        presenter_->Pump();
        PlayFrame();
        presenter_->Present();
    }
    std::optional<pl::Image> Shoot(const std::string& name) {
        const fs::path dir = fs::path(PLUMBLINE_BINARY_DIR) / "test-output" / "shapes";
        fs::create_directories(dir);
        return WindowedScene::Shoot(
            [this] {
                presenter_->Pump();
                PlayFrame();
            },
            dir / name);
    }
    // Pumps frames until the screen has taken the window's new drawable; the frames it took, or -1.
    int UntilScreenIs(int windowWidth, int windowHeight, int limit = 120) {
        for (int i = 1; i <= limit; ++i) {
            WindowFrame();
            if (pl::Screen::windowWidth() == windowWidth && pl::Screen::windowHeight() == windowHeight) return i;
        }
        return -1;
    }

    pl::WindowPresenter* presenter_ = nullptr;
    bool booted_ = false;
};

TEST_F(WindowShapesTest, ALandscapeWindowShowsThePortraitGameBetweenBarsAndFollowsAResize) {
    const pl::ScreenSize d = presenter_->window().DrawableSize();
    if (d.width != kWide || d.height != kShort) GTEST_SKIP() << "the display gave " << d.width << "x" << d.height;
    ASSERT_NO_FATAL_FAILURE(OpenLevel("Scene_1"));
    Seconds(1.f);
    WindowFrame();
    // A 3:4 view, centred.
    EXPECT_EQ(pl::Screen::width(), 405);
    EXPECT_EQ(pl::Screen::height(), kShort);
    EXPECT_EQ(pl::Screen::viewX(), (kWide - 405) / 2);

    auto shot = Shoot("landscape_960x540.png");
    ASSERT_TRUE(shot);
    ASSERT_EQ(shot->width(), kWide);
    const int x0 = pl::Screen::viewX(), x1 = x0 + pl::Screen::width();
    EXPECT_TRUE(ColumnDark(*shot, x0 / 2)) << "the left bar";
    EXPECT_TRUE(ColumnDark(*shot, (x1 + kWide) / 2)) << "the right bar";
    EXPECT_FALSE(ColumnDark(*shot, x0 + 4)) << "the view starts where the bar ends";
    EXPECT_FALSE(ColumnDark(*shot, x1 - 4)) << "and reaches the other bar";
    // The start button is drawn where the view's layout puts it: green in the middle.
    pl::Transform* start = T("Canvas/MainPanel/DragCheck/StartBtn");
    ASSERT_NE(start, nullptr);
    const pl::Rect r = pl::RectTransform::Of(start->gameObject()).ScreenRect();
    ASSERT_GE(r.x, 0.f);
    ASSERT_LE(r.x + r.width, static_cast<float>(pl::Screen::width()));
    const int px = x0 + static_cast<int>(r.x + r.width * 0.5f);
    const int py = kShort - 1 - static_cast<int>(r.y + r.height * 0.3f);
    const uint8_t* c = shot->At(px, py);
    EXPECT_GT(c[1], c[0] + 40) << "green at the start button's middle";
    EXPECT_GT(c[1], c[2] + 40) << "green at the start button's middle";

    // The player drags the window to 3:4 portrait: no bars, the whole window is the view.
    presenter_->window().SetSize(720, 960);
    ASSERT_GE(UntilScreenIs(720, 960), 0) << "the screen never took the new size";
    EXPECT_EQ(pl::Screen::width(), 720);
    EXPECT_EQ(pl::Screen::viewX(), 0);
    auto tall = Shoot("resized_720x960.png");
    ASSERT_TRUE(tall);
    EXPECT_EQ(tall->width(), 720);
    EXPECT_EQ(tall->height(), 960);
    EXPECT_FALSE(ColumnDark(*tall, 2));
    EXPECT_FALSE(ColumnDark(*tall, 717));
}

TEST_F(WindowShapesTest, F11SwitchesToFullScreenAndBackAndTheViewFollows) {
    ASSERT_NO_FATAL_FAILURE(OpenLevel("Scene_1"));
    WindowFrame();
    auto pressF11 = [] {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.sym = SDLK_F11;
        e.key.keysym.scancode = SDL_SCANCODE_F11;
        SDL_PushEvent(&e);
    };
    for (bool fullscreen : {true, false}) {
        SCOPED_TRACE(fullscreen ? "into full screen" : "back to the window");
        pressF11();
        WindowFrame();
        EXPECT_EQ(presenter_->window().IsFullscreen(), fullscreen);
        // However the display answers, the next frames are laid out for the drawable it gives.
        for (int i = 0; i < 10; ++i) WindowFrame();
        const pl::ScreenSize d = presenter_->window().DrawableSize();
        EXPECT_EQ(pl::Screen::windowWidth(), d.width);
        EXPECT_EQ(pl::Screen::windowHeight(), d.height);
        EXPECT_EQ(pl::Screen::height(), d.height);
        EXPECT_EQ(pl::Screen::width(), std::min(d.width, static_cast<int>(std::lround(d.height * pl::Screen::kMaxViewAspect))));
        EXPECT_EQ(pl::Input::screenWidth(), pl::Screen::width());
    }
}

}  // namespace
}  // namespace plumbline::test
