// The basket level played by the bot: the crane's basket swung over the roof and put down takes
// the two people in; swung over the pad and put down again, they get off and the level is won.
#include <gtest/gtest.h>

#include "LevelPlayFixture.h"

namespace plumbline::test {
namespace {

class Scene3PlayTest : public LevelPlayFixture {
protected:
    void SetUp() override {
        LevelPlayFixture::SetUp();
        OpenLevel("Scene_3");
    }
    void Start() {
        player.TapUi(T("Canvas/MainPanel/DragCheck/StartBtn"));
        ASSERT_TRUE(PlayUntilIdle());
        // A basket level goes straight on to the console.
        ASSERT_EQ(gm->GameState(), StateType::OptionFloor);
        Seconds(1.5f);
    }
    void PutDownOn(const char* target) {
        player.SteerAndPutDown(Levers()[0], OptionFloor::Instance()->buttonTrans.Get(), T(target), T("Basket"));
        ASSERT_GE(PlayUntil([this] { return player.putDown() && bot().Idle(); }, 60 * kFramesPerSecond), 0)
            << "never over " << target;
    }
};

TEST_F(Scene3PlayTest, CarryingBothPeopleFromTheRoofToThePadWins) {
    ASSERT_NO_FATAL_FAILURE(Start());
    ASSERT_NO_FATAL_FAILURE(PutDownOn("Target_Roof"));
    // Step one done, then step two begins on its own.
    ASSERT_TRUE(PlayUntil([this] { return gm->isInState_Step_2 && gm->GameState() == StateType::OptionFloor; },
                          15 * kFramesPerSecond) >= 0)
        << "state " << static_cast<int>(gm->GameState());
    // Both people ride in the basket.
    EXPECT_TRUE(T("People/Person_1") == nullptr || T("People/Person_1")->parent() != T("People"));
    ASSERT_NO_FATAL_FAILURE(PutDownOn("Target_Pad"));
    ASSERT_TRUE(PlayUntilState(StateType::Success, 20 * kFramesPerSecond)) << "state " << static_cast<int>(gm->GameState());
    EXPECT_EQ(sureOver, 1);
    ASSERT_GE(RunUntil([this] { return OverPanelShown(); }, 8 * kFramesPerSecond), 0);
    EXPECT_EQ(GameData::Instance()->LevelID(), levelBefore + 1);
}

}  // namespace
}  // namespace plumbline::test
