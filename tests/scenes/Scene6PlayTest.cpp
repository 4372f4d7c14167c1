// The magnet level played through the pointer: the crane's magnet put down on the crusher's
// heap switches on and lifts both workers; once it is out of the pit the pad shows green, and
// put down there it lets them go, standing on the pad. Left alone, the crusher's clock runs
// out and the level is lost.
#include <gtest/gtest.h>

#include "LevelPlayFixture.h"
#include "level/components/HelpMagnetFunc.h"
#include "level/components/Timer.h"
#include "physics/Rigidbody.h"
#include "ui/Text.h"
#include "ui/UiSystem.h"

namespace plumbline::test {
namespace {

class Scene6PlayTest : public LevelPlayFixture {
protected:
    void SetUp() override {
        LevelPlayFixture::SetUp();
        OpenLevel("Scene_6");
        workers[0].Reset(T("Workers/Worker_1"));
        workers[1].Reset(T("Workers/Worker_2"));
        ASSERT_TRUE(workers[0] && workers[1]);
        magnet = world().FindObjectOfType<HelpMagnetFunc>(true);
        ASSERT_NE(magnet, nullptr);
    }
    pl::Ref<pl::Transform> workers[2];
    HelpMagnetFunc* magnet = nullptr;
};

TEST_F(Scene6PlayTest, TheMagnetLiftsBothWorkersOutOfThePitAndSetsThemDownOnThePad) {
    EXPECT_FALSE(magnet->gameObject().activeSelf()) << "the magnet starts switched off";
    ASSERT_NO_FATAL_FAILURE(StartCraneLevel());
    ASSERT_NO_FATAL_FAILURE(PutDownOn("Target_Heap", "MagnetPlate"));
    ASSERT_NO_FATAL_FAILURE(WaitForSecondStep());
    EXPECT_TRUE(magnet->gameObject().activeSelf());
    ASSERT_EQ(magnet->garbageList.size(), 2u);
    for (const auto& w : workers) EXPECT_TRUE(w->IsChildOf(&magnet->transform())) << w->gameObject().name();
    // Out of the pit the pad counts as reached wherever the magnet is.
    const float heapY = workers[0]->position().y;
    ASSERT_NO_FATAL_FAILURE(PutDownOn("Target_Pad", "MagnetPlate"));
    ASSERT_TRUE(PlayUntilState(StateType::Success, 20 * kFramesPerSecond)) << "state " << static_cast<int>(gm->GameState());
    Seconds(2.f);
    const pl::Vec3 pad = T("Pad")->position();
    for (const auto& w : workers) {
        const pl::Vec3 p = w->position();
        EXPECT_LT(glm::distance(pl::Vec2(p.x, p.z), pl::Vec2(pad.x, pad.z)), 1.2f) << w->gameObject().name();
        EXPECT_NEAR(p.y, pad.y, 0.25f) << w->gameObject().name() << " stands on the pad";
        EXPECT_GT(glm::dot(w->up(), pl::Vec3(0, 1, 0)), 0.9f) << w->gameObject().name() << " stays upright";
        EXPECT_FALSE(w->gameObject().GetComponent<pl::Rigidbody>()->isKinematic());
    }
    EXPECT_NE(heapY, workers[0]->position().y);
    EXPECT_EQ(sureOver, 1);
    ASSERT_GE(RunUntil([this] { return OverPanelShown(); }, 8 * kFramesPerSecond), 0);
    EXPECT_EQ(GameData::Instance()->LevelID(), levelBefore + 1);
}

TEST_F(Scene6PlayTest, TheBossWalksOverToTheRescuedWorkersOnTheWin) {
    pl::Transform* boss = T("Boss");
    const pl::Vec3 start = boss->position();
    ASSERT_NO_FATAL_FAILURE(StartCraneLevel());
    ASSERT_NO_FATAL_FAILURE(PutDownOn("Target_Heap", "MagnetPlate"));
    ASSERT_NO_FATAL_FAILURE(WaitForSecondStep());
    ASSERT_NO_FATAL_FAILURE(PutDownOn("Target_Pad", "MagnetPlate"));
    ASSERT_TRUE(PlayUntilState(StateType::Success, 20 * kFramesPerSecond));
    Seconds(4.f);
    EXPECT_NEAR(glm::distance(boss->position(), T("BossGoal")->position()), 0.f, 0.05f);
    EXPECT_GT(glm::distance(boss->position(), start), 0.5f);
    EXPECT_TRUE(Find("Star") != nullptr) << "the star shows";
    EXPECT_NEAR(glm::distance(T("Office/Flag")->position(), T("Office/FlagTop")->position()), 0.f, 0.01f) << "the flag is up";
    EXPECT_NEAR(T("Barrier")->eulerAngles().z, 70.f, 1.f) << "the gate barrier lifts";
}

TEST_F(Scene6PlayTest, LeftAloneTheCrushersClockRunsOutAndTheLevelIsLost) {
    ASSERT_NO_FATAL_FAILURE(StartCraneLevel());
    const int seconds = world().FindObjectOfType<Timer>()->num;
    EXPECT_EQ(gm->GameState(), StateType::OptionFloor);
    ASSERT_TRUE(PlayUntilState(StateType::Failed, (seconds + 2) * kFramesPerSecond));
    ASSERT_GE(RunUntil([this] { return OverPanelShown(); }, 8 * kFramesPerSecond), 0);
    EXPECT_EQ(GameData::Instance()->LevelID(), levelBefore);
}

TEST_F(Scene6PlayTest, TheRunningClockAddsNoGlyphOnceTheLevelHasLoaded) {
    pl::UiSystem* ui = app_.GetSystem<pl::UiSystem>();
    ASSERT_NE(ui, nullptr);
    // What a drawn run does once the scene has loaded.
    ui->PrepareText();
    pl::Text* clock = T("Canvas/MainPanel/Clock/Time")->gameObject().GetComponent<pl::Text>();
    ASSERT_NE(clock, nullptr);
    pl::Font& font = *clock->ResolvedFont();
    ASSERT_NO_FATAL_FAILURE(StartCraneLevel());
    // The panels of the running level drawn once; from here on only the clock changes.
    ui->BuildDrawList();
    const size_t prepared = font.rasterisedCount();
    const std::string shownAtStart = clock->text;
    for (int i = 0; i < 3 * kFramesPerSecond; ++i) {
        PlayFrame();
        ui->BuildDrawList();
    }
    EXPECT_NE(clock->text, shownAtStart) << "the clock counts down";
    EXPECT_EQ(font.rasterisedCount(), prepared) << "a new time rasterised a digit (and uploaded its page)";
}

}  // namespace
}  // namespace plumbline::test
