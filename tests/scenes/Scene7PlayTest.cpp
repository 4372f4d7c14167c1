// The sofa level played through the pointer: both hooks on the arm loops and both ropes wound
// up, the sofa reaches the balcony zone and the level is won by contact; one rope wound far
// shorter than the other tips it over, its lamp falls and smashes on the cobbles, and the level
// is lost.
#include <gtest/gtest.h>

#include "LevelPlayFixture.h"
#include "level/components/ActiveWhenCollision.h"
#include "level/components/HelpCheckIsFailed.h"

namespace plumbline::test {
namespace {

class Scene7PlayTest : public LevelPlayFixture {
protected:
    void SetUp() override {
        LevelPlayFixture::SetUp();
        OpenLevel("Scene_7");
    }
    std::vector<std::string> ends{"Hook_1", "Hook_2"};
    std::vector<std::string> targets{"Sofa/Targets/Target_0", "Sofa/Targets/Target_1"};
};

TEST_F(Scene7PlayTest, WindingTheSofaUpToTheBalconyWinsByContact) {
    ASSERT_NO_FATAL_FAILURE(StartAndPlace(ends, targets));
    pl::Transform* zone = T("BalconyZone");
    ASSERT_NE(zone, nullptr);
    player.Lift(T("Sofa"), T("MoveTarget"), Ts(ends), Levers());
    ASSERT_TRUE(PlayUntilState(StateType::Success, 30 * kFramesPerSecond)) << "state " << static_cast<int>(gm->GameState());
    EXPECT_EQ(Find("BalconyZone"), nullptr) << "the zone hides once reached";
    EXPECT_GT(T("Sofa")->position().y, 3.5f);
    EXPECT_LT(HelpCheckIsFailed::TiltBetween(*T("Sofa"), *T("Upright")), 20.f);
    EXPECT_EQ(sureOver, 1);
    ASSERT_GE(RunUntil([this] { return OverPanelShown(); }, 8 * kFramesPerSecond), 0);
    EXPECT_EQ(GameData::Instance()->LevelID(), levelBefore + 1);
    // The sofa stays hung at the balcony while the mover comes over.
    EXPECT_GT(T("Sofa")->position().y, 3.5f);
    EXPECT_NEAR(glm::distance(T("Mover")->position(), T("MoverSpot")->position()), 0.f, 0.05f);
}

TEST_F(Scene7PlayTest, WindingOneRopeFarShorterTipsTheSofaAndTheLampSmashes) {
    ASSERT_NO_FATAL_FAILURE(StartAndPlace(ends, targets));
    auto* check = T("Sofa")->gameObject().GetComponent<HelpCheckIsFailed>();
    pl::Transform* lamp = check->trans_isNeedActive.Get();
    auto* smash = lamp->gameObject().GetComponent<ActiveWhenCollision>();
    pl::Transform* shards = smash->trans_active.Get();
    bot().TiltLever(Levers()[0], LevelBot::kShorten, 4 * kFramesPerSecond);
    ASSERT_TRUE(PlayUntilState(StateType::Failed, 8 * kFramesPerSecond)) << "state " << static_cast<int>(gm->GameState());
    EXPECT_GT(HelpCheckIsFailed::TiltBetween(*T("Sofa"), *T("Upright")), HelpCheckIsFailed::kMaxTiltDegrees);
    EXPECT_TRUE(lamp->gameObject().activeSelf());
    ASSERT_GE(RunUntil([&] { return shards->gameObject().activeInHierarchy(); }, 4 * kFramesPerSecond), 0)
        << "the lamp never smashed; it is at y " << lamp->position().y;
    EXPECT_LT(lamp->position().y, 0.6f);
    ASSERT_GE(RunUntil([this] { return OverPanelShown(); }, 8 * kFramesPerSecond), 0);
    EXPECT_EQ(GameData::Instance()->LevelID(), levelBefore);
    EXPECT_EQ(sureOver, 1);
}

}  // namespace
}  // namespace plumbline::test
