// The clip level played by the bot: the clip put down on the rock grips the swimmer and put
// down on the pier lets him go, which wins; opened over the water it drops him, which loses.
#include <gtest/gtest.h>

#include "LevelPlayFixture.h"

namespace plumbline::test {
namespace {

class Scene4PlayTest : public LevelPlayFixture {
protected:
    void SetUp() override {
        LevelPlayFixture::SetUp();
        OpenLevel("Scene_4");
    }
    void Start() {
        player.TapUi(T("Canvas/MainPanel/DragCheck/StartBtn"));
        ASSERT_TRUE(PlayUntilIdle());
        ASSERT_EQ(gm->GameState(), StateType::OptionFloor);
        Seconds(1.5f);
    }
    void PutDownOn(const char* target) {
        player.SteerAndPutDown(Levers()[0], OptionFloor::Instance()->buttonTrans.Get(), T(target), T("Clip"));
        ASSERT_GE(PlayUntil([this] { return player.putDown() && bot().Idle(); }, 60 * kFramesPerSecond), 0)
            << "never over " << target;
    }
    // Grips the swimmer on the rock and waits for the second step.
    void FirstStep() {
        ASSERT_NO_FATAL_FAILURE(Start());
        ASSERT_NO_FATAL_FAILURE(PutDownOn("Target_Rock"));
        ASSERT_TRUE(PlayUntil([this] { return gm->isInState_Step_2 && gm->GameState() == StateType::OptionFloor; },
                              15 * kFramesPerSecond) >= 0)
            << "state " << static_cast<int>(gm->GameState());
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

}  // namespace
}  // namespace plumbline::test
