// The in-level panel and the settings panel it opens, laid out headless for each window shape a
// player may have: every button a player can reach lies on the screen and is at least 48 dp
// tall, and no text overlaps another or runs off (the layout audit of --check-layout).
#include <gtest/gtest.h>

#include "LevelPlayFixture.h"
#include "render/Screen.h"
#include "ui/UiLayoutAudit.h"
#include "ui/UiSystem.h"

namespace plumbline::test {
namespace {

struct Shape {
    const char* name;
    int width, height;
};

class PanelShapesTest : public LevelPlayFixture, public ::testing::WithParamInterface<Shape> {
protected:
    void SetUp() override {
        LevelPlayFixture::SetUp();
        pl::Screen::SetSize(GetParam().width, GetParam().height);
        pl::Input::SetScreenSize(pl::Screen::width(), pl::Screen::height());
    }
    void TearDown() override {
        LevelPlayFixture::TearDown();
        pl::Screen::SetSize(pl::Screen::kDefaultWidth, pl::Screen::kDefaultHeight);
    }
    // The audit's findings on what is on screen now, one line each.
    std::string Problems() {
        pl::UiSystem* ui = app_.GetSystem<pl::UiSystem>();
        std::string out;
        const pl::Vec2 screen(static_cast<float>(pl::Screen::width()), static_cast<float>(pl::Screen::height()));
        for (const pl::UiLayoutProblem& p : audit.Check(ui->BuildFrame(), screen)) out += p.object + ": " + p.what + "\n";
        return out;
    }
    void Tap(const char* path) {
        pl::Transform* t = T(path);
        ASSERT_NE(t, nullptr) << path;
        bot().Tap(PlayBot::PointOfUi(t));
        ASSERT_TRUE(RunBot());
    }
    pl::UiLayoutAudit audit;
};

TEST_P(PanelShapesTest, TheInLevelAndSettingsPanelsFitTheScreen) {
    ASSERT_NO_FATAL_FAILURE(OpenLevel("Scene_1"));
    Seconds(1.f);
    EXPECT_EQ(Problems(), "") << "the in-level panel before the start";
    ASSERT_NO_FATAL_FAILURE(Tap("Canvas/MainPanel/SetBg/SetBtn"));
    Seconds(1.f);
    ASSERT_TRUE(Find("Canvas/SetPanel") && Find("Canvas/SetPanel")->activeInHierarchy());
    EXPECT_EQ(Problems(), "") << "the settings panel";
    ASSERT_NO_FATAL_FAILURE(Tap("Canvas/SetPanel/Card/CloseBtn"));
    Seconds(1.f);
    ASSERT_NO_FATAL_FAILURE(Tap("Canvas/MainPanel/DragCheck/StartBtn"));
    Seconds(GameManager::kCameraMoveTime + 1.f);
    EXPECT_EQ(Problems(), "") << "the in-level panel while the ropes are placed";
}

INSTANTIATE_TEST_SUITE_P(Windows, PanelShapesTest,
                         ::testing::Values(Shape{"9x16_540x960", 540, 960}, Shape{"9x19_5_540x1170", 540, 1170},
                                           Shape{"9x21_540x1260", 540, 1260}, Shape{"3x4_720x960", 720, 960},
                                           Shape{"landscape_960x540", 960, 540}),
                         [](const ::testing::TestParamInfo<Shape>& i) { return std::string(i.param.name); });

}  // namespace
}  // namespace plumbline::test
