// The plane level played by the bot: both hooks on the plane take it straight to the put-down
// step; swung over the runway and put down on its mark it wins, put down elsewhere it loses
// for good.
#include <gtest/gtest.h>

#include <vector>

#include "LevelPlayFixture.h"

namespace plumbline::test {
namespace {

class Scene5PlayTest : public LevelPlayFixture {
protected:
    void SetUp() override {
        LevelPlayFixture::SetUp();
        OpenLevel("Scene_5");
    }
    // Hooks the plane up; the level then goes straight to its put-down step. (The plane rides
    // under the crane's tip, so its points are found by name.)
    void HookUp() {
        ASSERT_NO_FATAL_FAILURE(
            StartAndPlace({"Hook_1", "Hook_2"}, {"Target_0", "Target_1"}));
        ASSERT_TRUE(gm->isInState_Step_2);
    }
};

TEST_F(Scene5PlayTest, PuttingThePlaneDownOnTheRunwayMarkWins) {
    ASSERT_NO_FATAL_FAILURE(HookUp());
    ASSERT_NO_FATAL_FAILURE(PutDownOn("Target_Runway", "Plane"));
    ASSERT_TRUE(PlayUntilState(StateType::Success, 20 * kFramesPerSecond)) << "state " << static_cast<int>(gm->GameState());
    EXPECT_EQ(sureOver, 1);
    ASSERT_GE(RunUntil([this] { return OverPanelShown(); }, 8 * kFramesPerSecond), 0);
    EXPECT_EQ(GameData::Instance()->LevelID(), levelBefore + 1);
}

TEST_F(Scene5PlayTest, PuttingThePlaneDownOffTheRunwayLoses) {
    ASSERT_NO_FATAL_FAILURE(HookUp());
    ASSERT_FALSE(LevelBot::ShowsGreen(T("Target_Runway")));
    bot().Tap(OptionFloor::Instance()->buttonTrans.Get());
    ASSERT_TRUE(PlayUntilState(StateType::Failed, 5 * kFramesPerSecond)) << "state " << static_cast<int>(gm->GameState());
    EXPECT_EQ(sureOver, 1);
    ASSERT_GE(RunUntil([this] { return OverPanelShown(); }, 6 * kFramesPerSecond), 0);
    EXPECT_EQ(GameData::Instance()->LevelID(), levelBefore);

    // A plane has no revive: asked for one, the level stays lost under its result panel.
    std::vector<StateType> states;
    gm->GameStateChangeEvent.Add(this, [&states](StateType s) { states.push_back(s); });
    gm->Revive();
    Seconds(2.f);
    gm->GameStateChangeEvent.RemoveAll(this);
    EXPECT_TRUE(OverPanelShown());
    EXPECT_EQ(gm->GameState(), StateType::Failed);
    EXPECT_TRUE(states.empty());
}

}  // namespace
}  // namespace plumbline::test
