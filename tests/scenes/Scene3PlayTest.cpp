// The basket level played by the bot: the crane's basket swung over the roof and put down takes
// the two people in; swung over the pad and put down again, they get off and the level is won.
// Put down on the burning ground beside the shed instead, they fall and the level is lost; put
// down anywhere else off the pad, the basket comes back up and the player may try again.
#include <gtest/gtest.h>

#include <algorithm>

#include "LevelPlayFixture.h"
#include "level/components/PlayerControl.h"

namespace plumbline::test {
namespace {

class Scene3PlayTest : public LevelPlayFixture {
protected:
    void SetUp() override {
        LevelPlayFixture::SetUp();
        OpenLevel("Scene_3");
    }
    void PutDownOn(const char* target) { LevelPlayFixture::PutDownOn(target, "Basket"); }
    // Picks the people up from the roof and waits for the second step.
    void Board() {
        ASSERT_NO_FATAL_FAILURE(StartCraneLevel());
        ASSERT_NO_FATAL_FAILURE(PutDownOn("Target_Roof"));
        ASSERT_NO_FATAL_FAILURE(WaitForSecondStep());
    }
};

TEST_F(Scene3PlayTest, CarryingBothPeopleFromTheRoofToThePadWins) {
    const pl::Ref<pl::Transform> people[] = {pl::Ref<pl::Transform>(T("People/Person_1")),
                                             pl::Ref<pl::Transform>(T("People/Person_2"))};
    ASSERT_TRUE(people[0] && people[1]);
    pl::Transform* basket = T("Basket");
    // Step one done, then step two begins on its own.
    ASSERT_NO_FATAL_FAILURE(Board());
    // Both people ride in the basket.
    for (const auto& p : people) {
        ASSERT_TRUE(p);
        EXPECT_TRUE(p->IsChildOf(basket)) << p->gameObject().name() << " did not board";
    }
    ASSERT_NO_FATAL_FAILURE(PutDownOn("Target_Pad"));
    ASSERT_TRUE(PlayUntilState(StateType::Success, 20 * kFramesPerSecond)) << "state " << static_cast<int>(gm->GameState());
    // And both got off at the pad.
    for (const auto& p : people) {
        ASSERT_TRUE(p);
        EXPECT_FALSE(p->IsChildOf(basket)) << p->gameObject().name() << " stayed aboard";
    }
    EXPECT_EQ(sureOver, 1);
    ASSERT_GE(RunUntil([this] { return OverPanelShown(); }, 8 * kFramesPerSecond), 0);
    EXPECT_EQ(GameData::Instance()->LevelID(), levelBefore + 1);
}

// With the people aboard, a put-down on the shed's side lowers the basket to the pad's height,
// onto the burning ground: the person touching it falls and the level is lost.
TEST_F(Scene3PlayTest, PuttingDownOnTheBurningGroundAfterBoardingLoses) {
    ASSERT_NO_FATAL_FAILURE(Board());
    // Still on the shed's side, far from the pad.
    ASSERT_FALSE(LevelBot::ShowsGreen(T("Target_Pad")));
    bot().Tap(OptionFloor::Instance()->buttonTrans.Get());
    ASSERT_TRUE(PlayUntilState(StateType::Failed, static_cast<int>((gm->putDownTime_step_2 + 1.f) * kFramesPerSecond)))
        << "state " << static_cast<int>(gm->GameState()) << ", basket at height " << T("Basket")->position().y;
    // Lost on the way down, before the basket could come back up.
    EXPECT_LT(T("Basket")->position().y, gm->tarPos_1->position().y);
    EXPECT_EQ(sureOver, 1);
    ASSERT_GE(RunUntil([this] { return OverPanelShown(); }, 6 * kFramesPerSecond), 0);
    EXPECT_EQ(GameData::Instance()->LevelID(), levelBefore);
}

// Off the pad but clear of the burning ground, a put-down lowers the basket to the pad's height
// and brings it back to where the button was pressed; the first person's fall check stays on,
// and the level can still be won.
TEST_F(Scene3PlayTest, PuttingDownOffThePadAwayFromTheFireBringsTheBasketBack) {
    ASSERT_NO_FATAL_FAILURE(Board());
    pl::Transform* basket = T("Basket");
    // Turn the crane until the basket is past the burning ground's edge (x 0), short of the pad.
    constexpr float kClearOfTheFire = 0.7f;
    bot().TiltLever(Levers()[0], 0.f, 10 * kFramesPerSecond, -1.f);
    ASSERT_GE(PlayUntil([&] { return basket->position().x > kClearOfTheFire; }, 10 * kFramesPerSecond), 0)
        << "the crane never turned the basket right; it is at x " << basket->position().x;
    bot().Cancel();
    Seconds(0.5f);
    ASSERT_GT(basket->position().x, kClearOfTheFire - 0.2f);
    ASSERT_FALSE(LevelBot::ShowsGreen(T("Target_Pad"))) << "basket at x " << basket->position().x;

    bot().Tap(OptionFloor::Instance()->buttonTrans.Get());
    ASSERT_TRUE(PlayUntilState(StateType::PutDown, kFramesPerSecond));
    const pl::Vec3 pressedAt = gm->pos_car_init;
    // Down to the pad's height on the way.
    float lowest = basket->position().y;
    ASSERT_TRUE(PlayUntil([&] {
                    lowest = std::min(lowest, basket->position().y);
                    return gm->GameState() != StateType::PutDown;
                }, static_cast<int>((2.f * gm->putDownTime_step_2 + 1.f) * kFramesPerSecond)) >= 0);
    EXPECT_EQ(gm->GameState(), StateType::OptionFloor);
    EXPECT_NEAR(lowest, gm->tarPos_2->position().y, 0.05f);
    EXPECT_LT(glm::distance(basket->position(), pressedAt), 0.1f);
    EXPECT_TRUE(gm->isInState_Step_2);
    auto* first = static_cast<PlayerControl*>(gm->playerControl.Get());
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->isNeedCheckFail);
    EXPECT_EQ(sureOver, 0);

    Seconds(1.f);
    ASSERT_NO_FATAL_FAILURE(PutDownOn("Target_Pad"));
    ASSERT_TRUE(PlayUntilState(StateType::Success, 20 * kFramesPerSecond)) << "state " << static_cast<int>(gm->GameState());
}

}  // namespace
}  // namespace plumbline::test
