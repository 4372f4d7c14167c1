// The clip level played by the bot: the clip put down on the rock grips the swimmer and put
// down on the pier lets him go, which wins; opened over the water it drops him, which loses.
#include <gtest/gtest.h>

#include "LevelPlayFixture.h"
#include "physics/Rigidbody.h"

namespace plumbline::test {
namespace {

class Scene4PlayTest : public LevelPlayFixture {
protected:
    void SetUp() override {
        LevelPlayFixture::SetUp();
        OpenLevel("Scene_4");
    }
    void PutDownOn(const char* target) { LevelPlayFixture::PutDownOn(target, "Clip"); }
    // Grips the swimmer on the rock and waits for the second step.
    void FirstStep() {
        ASSERT_NO_FATAL_FAILURE(StartCraneLevel());
        ASSERT_NO_FATAL_FAILURE(PutDownOn("Target_Rock"));
        ASSERT_NO_FATAL_FAILURE(WaitForSecondStep());
    }
};

TEST_F(Scene4PlayTest, CarryingTheSwimmerFromTheRockToThePierWins) {
    ASSERT_NO_FATAL_FAILURE(FirstStep());
    ASSERT_NO_FATAL_FAILURE(PutDownOn("Target_Pier"));
    ASSERT_TRUE(PlayUntilState(StateType::Success, 20 * kFramesPerSecond)) << "state " << static_cast<int>(gm->GameState());
    EXPECT_EQ(sureOver, 1);
    ASSERT_GE(RunUntil([this] { return OverPanelShown(); }, 8 * kFramesPerSecond), 0);
    EXPECT_EQ(GameData::Instance()->LevelID(), levelBefore + 1);
}

TEST_F(Scene4PlayTest, OpeningTheClipOverTheWaterDropsTheSwimmerAndLoses) {
    ASSERT_NO_FATAL_FAILURE(FirstStep());
    // Still over the rock, far from the pier.
    ASSERT_FALSE(LevelBot::ShowsGreen(T("Target_Pier")));
    bot().Tap(OptionFloor::Instance()->buttonTrans.Get());
    ASSERT_TRUE(PlayUntilState(StateType::Failed, 5 * kFramesPerSecond)) << "state " << static_cast<int>(gm->GameState());
    EXPECT_EQ(sureOver, 1);
    ASSERT_GE(RunUntil([this] { return OverPanelShown(); }, 6 * kFramesPerSecond), 0);
    EXPECT_EQ(GameData::Instance()->LevelID(), levelBefore);
}

// A revive after the drop returns the clip and the swimmer to where they were when the button
// was pressed, grips him again and reopens the console in the second step; the pier then wins.
TEST_F(Scene4PlayTest, ReviveAfterTheDropPutsTheSwimmerBackInTheClipAndThePierThenWins) {
    ASSERT_NO_FATAL_FAILURE(FirstStep());
    bot().Tap(OptionFloor::Instance()->buttonTrans.Get());
    ASSERT_TRUE(PlayUntilState(StateType::Failed, 5 * kFramesPerSecond));
    ASSERT_GE(RunUntil([this] { return OverPanelShown(); }, 6 * kFramesPerSecond), 0);
    pl::Transform* clip = T("Clip");
    // The swimmer rides under the clip since the first step, so it is reached through the level.
    ASSERT_TRUE(gm->playerControl);
    pl::Transform* swimmer = &gm->playerControl->transform();
    const pl::Vec3 clipAtPress = gm->pos_car_init;
    const pl::Vec3 swimmerAtPress = gm->pos_player_init_KuangziJiazi;
    ASSERT_GT(glm::distance(swimmer->position(), swimmerAtPress), 0.3f) << "the swimmer should have dropped";

    gm->Revive();
    EXPECT_EQ(gm->GameState(), StateType::ReviveState);
    EXPECT_FALSE(OverPanelShown());
    ASSERT_TRUE(PlayUntilState(StateType::OptionFloor, static_cast<int>((gm->putDownTime_step_2 + 1.f) * kFramesPerSecond)));
    EXPECT_TRUE(gm->isInState_Step_2);
    EXPECT_LT(glm::distance(swimmer->position(), swimmerAtPress), 0.05f);
    auto* body = swimmer->gameObject().GetComponent<pl::Rigidbody>();
    ASSERT_NE(body, nullptr);
    EXPECT_TRUE(body->isKinematic());
    // The clip is handed back to physics where it was pressed; it may only sway on its rope.
    EXPECT_LT(glm::distance(clip->position(), clipAtPress), 0.3f);
    Seconds(kConsoleRiseSeconds);

    ASSERT_NO_FATAL_FAILURE(PutDownOn("Target_Pier"));
    ASSERT_TRUE(PlayUntilState(StateType::Success, 20 * kFramesPerSecond)) << "state " << static_cast<int>(gm->GameState());
    ASSERT_GE(RunUntil([this] { return OverPanelShown(); }, 8 * kFramesPerSecond), 0);
    EXPECT_EQ(GameData::Instance()->LevelID(), levelBefore + 1);
}

}  // namespace
}  // namespace plumbline::test
