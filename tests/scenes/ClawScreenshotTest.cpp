// The claw machine drawn through the real GL renderer in a window, played by the claw bot: the
// filled machine (every kind of ball in it) with the console up, the claw carrying its ball, and
// the prize it pays. The frames go to
// test-output/claw/; the cabinet must fill the view above the console's band, and the carried
// ball must have moved the claw's part of the picture.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "SceneFixture.h"
#include "WindowedScene.h"
#include "app/WindowPresenter.h"
#include "claw/ClawBot.h"
#include "claw/WWJBall.h"
#include "claw/WWJManager.h"
#include "claw/WWJPanel.h"
#include "core/GameData.h"
#include "core/MyTool.h"
#include "level/components/OptionFloor.h"
#include "render/Image.h"

namespace plumbline::test {
namespace {

namespace fs = std::filesystem;

constexpr const char* kLasting = R"(objects:
  - name: GameData
    components: [GameData: {}]
  - name: GameBridge
    components: [{GameBridge: {sDK_Event: "@GameBridge:SDK_Event"}}, {SDK_Event: {}}]
  - name: LoadSceneManager
    components: [LoadSceneManager: {}]
)";
constexpr int kPixelTolerance = 24;

class ClawScreenshotTest : public SceneFixture {
protected:
    static void TearDownTestSuite() { WindowedScene::Close(); }
    void SetUp() override {
        dataDir_ = fs::temp_directory_path() / ("pl_shot_claw_" + std::to_string(::getpid()));
        MyTool::Reset();
        std::string err;
        if (auto skip = WindowedScene::Boot(app_, dataDir_, 0, 0, err)) GTEST_SKIP() << *skip;
        ASSERT_TRUE(err.empty()) << err;
        booted_ = true;
    }
    void TearDown() override {
        if (booted_) SceneFixture::TearDown();
        std::error_code ec;
        fs::remove_all(dataDir_, ec);
    }
    void PlayFrame() {
        claw_.Frame(kSceneFrameTime);
        Frame();
    }
    bool PlayUntil(const std::function<bool()>& done, float seconds) {
        for (int i = 0; i < static_cast<int>(seconds * kFramesPerSecond); ++i) {
            PlayFrame();
            if (done()) return true;
        }
        return false;
    }
    std::optional<pl::Image> Shoot(const fs::path& path) {
        return WindowedScene::Shoot([this] { PlayFrame(); }, path);
    }

    ClawBot claw_{bot()};
    bool booted_ = false;
};

TEST_F(ClawScreenshotTest, TheFilledMachineAndTheClawCarryingItsBall) {
    ASSERT_NO_FATAL_FAILURE(LoadText(kLasting, "Lasting"));
    GameData::Instance()->StartLoadData();
    ASSERT_NO_FATAL_FAILURE(Load("Game_wwj"));
    WWJManager* machine = WWJManager::Instance();
    ASSERT_NE(machine, nullptr);
    claw_.Begin(false);
    // Paid, the console up, the balls settled, the perfect ball and the gift box among them
    // so that all five kinds show.
    Seconds(3.f);
    machine->Born2Ball(true);
    Seconds(1.5f);
    ASSERT_TRUE(PlayUntil(
        [&] {
            OptionFloor* console = OptionFloor::Instance();
            return console && std::abs(console->Floor()->localPosition().y) < 0.01f;
        },
        5.f));
    const fs::path dir = fs::path(PLUMBLINE_BINARY_DIR) / "test-output" / "claw";
    fs::create_directories(dir);
    auto filled = Shoot(dir / "claw_filled.png");
    ASSERT_TRUE(filled);
    // Mid-grab: the ball held, on its way up out of the heap.
    bool carrying = false;
    ASSERT_TRUE(PlayUntil(
        [&] {
            carrying = carrying || machine->currentBall() != nullptr;
            return carrying && machine->GameState() == StateType::PutDown &&
                   machine->currentBall()->transform().position().y > 2.f;
        },
        20.f));
    auto grab = Shoot(dir / "claw_grab.png");
    ASSERT_TRUE(grab);
    // The prize: the ball's picture, its coins and the collect button.
    WWJPanel* panel = world().FindObjectOfType<WWJPanel>();
    ASSERT_NE(panel, nullptr);
    pl::Transform* collect = panel->trans_getCoinContainer->GetChild(WWJPanel::kCoinCollectChild);
    ASSERT_TRUE(PlayUntil([&] { return collect->gameObject().activeInHierarchy() && collect->localScale().x >= 0.99f; }, 15.f));
    ASSERT_TRUE(Shoot(dir / "claw_prize.png"));

    // The cabinet (not the backdrop's flat colour) fills much of the view above the console.
    const int width = filled->width(), height = filled->height();
    const uint8_t* bg = filled->At(2, 2);
    long machinePixels = 0, above = 0, changed = 0;
    for (int y = height / 10; y < height * 6 / 10; ++y)
        for (int x = 0; x < width; ++x) {
            ++above;
            const uint8_t* p = filled->At(x, y);
            const uint8_t* q = grab->At(x, y);
            bool differsFromBg = false, moved = false;
            for (int c = 0; c < 3; ++c) {
                differsFromBg |= std::abs(static_cast<int>(p[c]) - static_cast<int>(bg[c])) > kPixelTolerance;
                moved |= std::abs(static_cast<int>(p[c]) - static_cast<int>(q[c])) > kPixelTolerance;
            }
            machinePixels += differsFromBg;
            changed += moved;
        }
    EXPECT_GT(machinePixels, above / 3) << "the machine shows";
    EXPECT_GT(changed, above / 200) << "the claw and its ball have moved";
}

}  // namespace
}  // namespace plumbline::test
