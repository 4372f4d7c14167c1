// The hook level played by the bot: both hooks on the crate's lifting eyes and the crate wound
// up to the ring wins; a hook on the loose plank's eye pulled short loses and tears the plank off.
#include <gtest/gtest.h>

#include "LevelPlayFixture.h"
#include "physics/Rigidbody.h"

namespace plumbline::test {
namespace {

class Scene2PlayTest : public LevelPlayFixture {
protected:
    void SetUp() override {
        LevelPlayFixture::SetUp();
        OpenLevel("Scene_2");
    }
    void StartAndPlace(const char* target1, const char* target2) {
        LevelPlayFixture::StartAndPlace(
            {"Hook_1", "Hook_2"}, {std::string("Crate/Targets/") + target1, std::string("Crate/Targets/") + target2});
    }
};

TEST_F(Scene2PlayTest, WindingTheCrateUpToTheRingWins) {
    ASSERT_NO_FATAL_FAILURE(StartAndPlace("Target_0", "Target_1"));
    player.Lift(T("Crate"), T("MoveTarget"), Ts({"Hook_1", "Hook_2"}), Levers());
    ASSERT_TRUE(PlayUntilState(StateType::Success, 60 * kFramesPerSecond))
        << "crate at " << T("Crate")->position().y << ", last progress " << (progress.empty() ? -99.f : progress.back());
    player.StopBalancing();
    bot().Cancel();
    EXPECT_EQ(sureOver, 1);
    ASSERT_FALSE(progress.empty());
    EXPECT_FLOAT_EQ(progress.back(), 1.f);
    // Won within the distance tolerance of the ring.
    EXPECT_LE(glm::length(T("Crate")->position() - T("MoveTarget")->position()), gm->moveToTarPosOffsetPara + 0.05f);
    ASSERT_GE(RunUntil([this] { return OverPanelShown(); }, 6 * kFramesPerSecond), 0);
    EXPECT_EQ(GameData::Instance()->LevelID(), levelBefore + 1);
}

TEST_F(Scene2PlayTest, AHookOnTheLoosePlankPulledShortLosesAndTearsThePlankOff) {
    ASSERT_NO_FATAL_FAILURE(StartAndPlace("Target_2", "Target_1"));
    bot().TiltLever(Levers()[0], LevelBot::kShorten, 2 * kFramesPerSecond);
    ASSERT_TRUE(PlayUntilState(StateType::Failed, 4 * kFramesPerSecond));
    bot().Cancel();
    EXPECT_EQ(sureOver, 1);
    ASSERT_GE(RunUntil([this] { return OverPanelShown(); }, 4 * kFramesPerSecond), 0);
    EXPECT_EQ(GameData::Instance()->LevelID(), levelBefore);
    pl::GameObject* plank = world().Find("LoosePlank");
    ASSERT_NE(plank, nullptr);
    EXPECT_EQ(plank->transform().parent(), nullptr);
    EXPECT_NE(plank->GetComponent<pl::Rigidbody>(), nullptr);
}

}  // namespace
}  // namespace plumbline::test
