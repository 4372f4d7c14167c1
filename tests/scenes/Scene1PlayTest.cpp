// The sucker level played by the bot through the pointer: won by sticking both suckers on the
// car's right points and levelling it with the levers; lost by a sucker on the roof box pulled
// short, or by holding that rope's lever too long.
#include <gtest/gtest.h>

#include <vector>

#include "LevelPlayFixture.h"
#include "physics/Rigidbody.h"

namespace plumbline::test {
namespace {

class Scene1PlayTest : public LevelPlayFixture {
protected:
    void SetUp() override {
        LevelPlayFixture::SetUp();
        OpenLevel("Scene_1");
    }
    void StartAndPlace(const char* target1, const char* target2) {
        LevelPlayFixture::StartAndPlace({"Sucker_1", "Sucker_2"},
                                        {std::string("Car/Targets/") + target1, std::string("Car/Targets/") + target2});
    }
};

TEST_F(Scene1PlayTest, LevellingTheCarWinsAndAdvancesTheLevel) {
    ASSERT_NO_FATAL_FAILURE(StartAndPlace("Target_0", "Target_1"));
    player.Balance({T("Sucker_1"), T("Sucker_2")}, Levers());
    const int won = PlayUntil([this] { return gm->GameState() == StateType::Success; }, 40 * kFramesPerSecond);
    ASSERT_GE(won, 0) << "never levelled; last progress " << (progress.empty() ? -99.f : progress.back());
    player.StopBalancing();
    bot().Cancel();
    EXPECT_EQ(sureOver, 1);
    ASSERT_FALSE(progress.empty());
    EXPECT_FLOAT_EQ(progress.back(), 1.f);
    // Progress rose from its start towards the win.
    EXPECT_FLOAT_EQ(progress.front(), 0.f);

    // The panel follows after the waits (1 s, then the two halves of the panel wait, then the
    // finale's 0.1 s), not before.
    const int shown = RunUntil([this] { return OverPanelShown(); }, 6 * kFramesPerSecond);
    ASSERT_GE(shown, 0);
    EXPECT_GE(shown, static_cast<int>(3.0f * kFramesPerSecond));
    EXPECT_EQ(GameData::Instance()->LevelID(), levelBefore + 1);
}

TEST_F(Scene1PlayTest, ASuckerOnTheRoofBoxPulledShortFailsAndTearsTheBoxOff) {
    ASSERT_NO_FATAL_FAILURE(StartAndPlace("Target_2", "Target_1"));
    ASSERT_EQ(gm->wrongSuckPosIndex_SuckDic.size(), 1u);
    bot().TiltLever(Levers()[0], LevelBot::kShorten, 2 * kFramesPerSecond);
    const int failed = RunUntil([this] { return gm->GameState() == StateType::Failed; }, 4 * kFramesPerSecond);
    ASSERT_GE(failed, 0);
    bot().Cancel();
    EXPECT_EQ(sureOver, 1);
    // Pulled short well before the hold limit: it was the length that failed it.
    EXPECT_LT(failed, static_cast<int>(gm->optionWrongRopeTime * kFramesPerSecond));

    ASSERT_GE(RunUntil([this] { return OverPanelShown(); }, 4 * kFramesPerSecond), 0);
    EXPECT_EQ(GameData::Instance()->LevelID(), levelBefore);
    // The box went with the sucker, off the car, under physics.
    pl::GameObject* box = world().Find("RoofBox");
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->transform().parent(), nullptr);
    EXPECT_NE(box->GetComponent<pl::Rigidbody>(), nullptr);
}

TEST_F(Scene1PlayTest, HoldingAWrongRopesLeverFailsOnlyOnceTheHoldLimitIsReached) {
    ASSERT_NO_FATAL_FAILURE(StartAndPlace("Target_2", "Target_1"));
    const float limit = gm->optionWrongRopeTime;
    // Lengthening, so the length watch never fires: only the hold time can fail it.
    struct Case { float seconds; bool fails; };
    for (Case c : {Case{limit - 0.5f, false}, Case{limit + 0.5f, true}}) {
        SCOPED_TRACE(c.seconds);
        bot().TiltLever(Levers()[0], LevelBot::kLengthen, static_cast<int>(c.seconds * kFramesPerSecond));
        ASSERT_TRUE(PlayUntilIdle());
        Frames(5);
        EXPECT_EQ(gm->GameState() == StateType::Failed, c.fails);
    }
}

}  // namespace
}  // namespace plumbline::test
