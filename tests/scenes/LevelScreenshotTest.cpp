// Each level scene drawn through the real GL renderer in a window: the bot presses start and,
// where the level has rope ends, places them; once the console has risen the frame is saved to
// test-output/levels/<scene>.png and the console must show in the bottom band. The console's
// share of the frame is told apart by drawing the same frame again with its camera off (the
// clock stopped in between): what changes is what that camera draws.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>
#include <unistd.h>

#include "LevelPlayFixture.h"
#include "WindowedScene.h"
#include "app/WindowPresenter.h"
#include "level/components/DragGuide.h"
#include "level/components/InputManager.h"
#include "level/components/OptionFloor.h"
#include "level/PlayBot.h"
#include "render/Camera.h"
#include "render/Image.h"
#include "time/Time.h"

namespace plumbline::test {
namespace {

namespace fs = std::filesystem;

struct LevelShot {
    const char* scene;
    // Rope ends and the targets they go on; none in the crane levels that start on the console.
    std::vector<std::string> ends, targets;
};

const LevelShot kShots[] = {
    {"Scene_1", {"Sucker_1", "Sucker_2"}, {"Car/Targets/Target_0", "Car/Targets/Target_1"}},
    {"Scene_2", {"Hook_1", "Hook_2"}, {"Crate/Targets/Target_0", "Crate/Targets/Target_1"}},
    {"Scene_3", {}, {}},
    {"Scene_4", {}, {}},
    {"Scene_5", {"Hook_1", "Hook_2"}, {"Target_0", "Target_1"}},
};

// Channels that differ by more than this count as a changed pixel (leaves room for dithering).
constexpr int kPixelTolerance = 24;

bool Differs(const uint8_t* a, const uint8_t* b) {
    for (int c = 0; c < 3; ++c)
        if (std::abs(static_cast<int>(a[c]) - static_cast<int>(b[c])) > kPixelTolerance) return true;
    return false;
}

class LevelScreenshotTest : public LevelPlayFixture, public ::testing::WithParamInterface<LevelShot> {
protected:
    static void TearDownTestSuite() { WindowedScene::Close(); }

    // The scene fixture's boot, windowed.
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        dataDir_ = fs::temp_directory_path() / ("pl_shot_" + std::string(GetParam().scene) + "_" + info->name() + "_" +
                                              std::to_string(::getpid()));
        std::string err;
        if (auto skip = WindowedScene::Boot(app_, dataDir_, 0, 0, err)) GTEST_SKIP() << *skip;
        ASSERT_TRUE(err.empty()) << err;
        booted_ = true;
    }
    void TearDown() override {
        pl::Time::SetTimeScale(1.f);
        if (booted_) LevelPlayFixture::TearDown();
    }

    // Runs a frame and saves what it drew.
    std::optional<pl::Image> Shoot(const fs::path& path) {
        return WindowedScene::Shoot([this] { PlayFrame(); }, path);
    }

    bool booted_ = false;
};

TEST_P(LevelScreenshotTest, TheRisenConsoleIsDrawnInTheBottomBand) {
    const LevelShot& L = GetParam();
    ASSERT_NO_FATAL_FAILURE(OpenLevel(L.scene));
    if (L.ends.empty()) {
        player.TapUi(T("Canvas/MainPanel/DragCheck/StartBtn"));
        ASSERT_TRUE(PlayUntilIdle());
        ASSERT_EQ(gm->GameState(), StateType::OptionFloor);
        Seconds(1.5f);
    } else {
        ASSERT_NO_FATAL_FAILURE(StartAndPlace(L.ends, L.targets));
    }
    OptionFloor* floor = OptionFloor::Instance();
    ASSERT_NE(floor, nullptr);
    pl::Camera* consoleCamera = floor->OptionCamera();
    ASSERT_NE(consoleCamera, nullptr);

    const fs::path dir = fs::path(PLUMBLINE_BINARY_DIR) / "test-output" / "levels";
    fs::create_directories(dir);
    auto shot = Shoot(dir / (std::string(L.scene) + ".png"));
    ASSERT_TRUE(shot);
    pl::Time::SetTimeScale(0.f);
    consoleCamera->SetEnabled(false);
    auto without = Shoot(dataDir_ / "without_console.png");
    consoleCamera->SetEnabled(true);
    pl::Time::SetTimeScale(1.f);
    ASSERT_TRUE(without);
    ASSERT_EQ(shot->width(), without->width());
    ASSERT_EQ(shot->height(), without->height());

    // Rows are stored top first; the band is the console camera's viewport at the bottom.
    const int width = shot->width(), height = shot->height();
    const int bandTop = height - static_cast<int>(static_cast<float>(height) * consoleCamera->rect.w);
    long changedAbove = 0, above = 0, changedInBand = 0, band = 0;
    for (int y = 0; y < height; ++y) {
        if (y >= bandTop - 1 && y <= bandTop + 1) continue;
        for (int x = 0; x < width; ++x) {
            const bool changed = Differs(shot->At(x, y), without->At(x, y));
            if (y < bandTop) ++above, changedAbove += changed;
            else ++band, changedInBand += changed;
        }
    }
    EXPECT_GT(changedInBand, band / 5) << "the console fills a good part of the bottom band";
    EXPECT_LT(changedAbove, above / 100) << "nothing of the console shows above its band";
}

INSTANTIATE_TEST_SUITE_P(Levels, LevelScreenshotTest, ::testing::ValuesIn(kShots),
                         [](const ::testing::TestParamInfo<LevelShot>& i) { return std::string(i.param.scene); });

// A rope end dragged towards a target and held there: the end rides above the finger, the target
// it would take is lit and a faint guide joins finger and end. The frame is saved to
// test-output/levels/drag_guide.png; the guide's share of it is told apart by drawing the same
// frame again with the guide hidden.
class DragShotTest : public LevelScreenshotTest {};

TEST_P(DragShotTest, ADraggedEndShowsItsGuideFromTheFinger) {
    const LevelShot& L = GetParam();
    ASSERT_NO_FATAL_FAILURE(OpenLevel(L.scene));
    player.TapUi(T("Canvas/MainPanel/DragCheck/StartBtn"));
    ASSERT_TRUE(PlayUntilIdle());
    Seconds(GameManager::kCameraMoveTime + 0.2f);
    pl::Transform* end = T(L.ends[0]);
    pl::Transform* target = T(L.targets[0]);
    ASSERT_TRUE(end && target);
    const auto onTarget = PlayBot::PointOf(target);
    bot().Press(PlayBot::PointOf(end));
    bot().MoveTo([onTarget]() -> std::optional<pl::Vec2> {
        auto p = onTarget();
        if (p) p->y -= PlayBot::kRopeEndAboveFinger;
        return p;
    }, PlayBot::kDragFrames);
    bot().Wait(10 * kFramesPerSecond);
    ASSERT_GE(PlayUntil([this] { return bot().pressed() && InputManager::Instance()->highlightedTarget(); },
                        2 * PlayBot::kDragFrames), 0) << "the target is never lit";
    Frames(PlayBot::kSettleFrames);

    auto* guide = Find("Canvas/DragGuide")->GetComponent<DragGuide>();
    ASSERT_NE(guide, nullptr);
    const fs::path dir = fs::path(PLUMBLINE_BINARY_DIR) / "test-output" / "levels";
    fs::create_directories(dir);
    pl::Time::SetTimeScale(0.f);
    auto shot = Shoot(dir / "drag_guide.png");
    ASSERT_TRUE(shot);
    ASSERT_TRUE(guide->shown());
    guide->line->gameObject().SetActive(false);
    guide->fingerDot->gameObject().SetActive(false);
    guide->SetEnabled(false);
    auto without = Shoot(dataDir_ / "without_guide.png");
    pl::Time::SetTimeScale(1.f);
    ASSERT_TRUE(without);

    // Along the segment from the finger to the end (rows stored top first) the guide shows;
    // away from it nothing changes.
    const int height = shot->height();
    const pl::Vec2 a = guide->finger(), b = guide->end();
    EXPECT_NEAR(glm::length(b - a), PlayBot::kRopeEndAboveFinger, 6.f) << "the end rides the steering point";
    EXPECT_TRUE(guide->onTarget());
    int drawn = 0, samples = 0;
    for (float t = 0.15f; t <= 0.85f; t += 0.05f, ++samples) {
        const pl::Vec2 p = a + (b - a) * t;
        const uint8_t* with = shot->At(static_cast<int>(p.x), height - 1 - static_cast<int>(p.y));
        const uint8_t* base = without->At(static_cast<int>(p.x), height - 1 - static_cast<int>(p.y));
        if (Differs(with, base)) ++drawn;
    }
    EXPECT_GE(drawn, samples * 3 / 4) << "the guide shows along the drag";
    const uint8_t* farWith = shot->At(static_cast<int>(a.x) + 120, height - 1 - static_cast<int>(a.y));
    const uint8_t* farBase = without->At(static_cast<int>(a.x) + 120, height - 1 - static_cast<int>(a.y));
    EXPECT_FALSE(Differs(farWith, farBase)) << "the guide is only a thin line";
}

INSTANTIATE_TEST_SUITE_P(Sucker, DragShotTest, ::testing::Values(kShots[0]),
                         [](const ::testing::TestParamInfo<LevelShot>& i) { return std::string(i.param.scene); });

}  // namespace
}  // namespace plumbline::test
