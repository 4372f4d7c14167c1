// The sucker level played by the bot through the pointer: won by sticking both suckers on the
// car's right points and levelling it with the levers; lost by a sucker on the roof box pulled
// short, or by holding that rope's lever too long. With the newer judgement (as the real start
// scene sets it) the car must also come down to the target marker.
#include <gtest/gtest.h>

#include <vector>

#include "LevelPlayFixture.h"
#include "physics/PhysicsRope.h"
#include "physics/FixedJoint.h"
#include "physics/Rigidbody.h"
#include "time/Time.h"

namespace plumbline::test {
namespace {

class Scene1PlayTest : public LevelPlayFixture {
protected:
    // How far a torn-off piece may sit from the sucker it hangs from (the box's half size and
    // the sucker's cup).
    static constexpr float kHangingReach = 1.f;
    void SetUp() override {
        LevelPlayFixture::SetUp();
        OpenLevel("Scene_1", LastingObjects());
    }
    virtual const char* LastingObjects() const { return kLastingObjects; }
    void StartAndPlace(const char* target1, const char* target2) {
        LevelPlayFixture::StartAndPlace({"Sucker_1", "Sucker_2"},
                                        {std::string("Car/Targets/") + target1, std::string("Car/Targets/") + target2});
    }
    // Levels the car with the levers until the level is won; false if it never levels.
    bool BalanceToWin() {
        player.Balance({T("Sucker_1"), T("Sucker_2")}, Levers());
        const int won = PlayUntil([this] { return gm->GameState() == StateType::Success; }, 40 * kFramesPerSecond);
        player.StopBalancing();
        bot().Cancel();
        return won >= 0;
    }
    // Sticks the first sucker on the roof box's point and the second on `target2`, then pulls
    // the roof box's rope short.
    void LoseByTheRoofBox(const char* target2) {
        ASSERT_NO_FATAL_FAILURE(StartAndPlace("Target_2", target2));
        bot().TiltLever(Levers()[0], LevelBot::kShorten, 2 * kFramesPerSecond);
        ASSERT_TRUE(PlayUntilState(StateType::Failed, 4 * kFramesPerSecond));
        bot().Cancel();
        ASSERT_GE(RunUntil([this] { return OverPanelShown(); }, 4 * kFramesPerSecond), 0);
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
    auto* boxBody = box->GetComponent<pl::Rigidbody>();
    ASSERT_NE(boxBody, nullptr);
    // It hangs from the sucker that held it: joined to it, and still beside it once it settles.
    auto* joint = T("Sucker_1")->gameObject().GetComponent<pl::FixedJoint>();
    ASSERT_NE(joint, nullptr);
    EXPECT_EQ(joint->connectedBody(), boxBody);
    Seconds(2.f);
    EXPECT_LT(glm::distance(box->transform().position(), T("Sucker_1")->position()), kHangingReach);
}

// The run's state as the real start scene leaves it: the newer sucker judgement is on.
class Scene1MarkerPlayTest : public Scene1PlayTest {
protected:
    const char* LastingObjects() const override {
        return R"(
objects:
  - name: GameData
    dontDestroyOnLoad: true
    components:
      - GameData: {isNeedXiPanNewSuccessJudge: true}
)";
    }
};

// After the tear-off with both suckers on wrong points, a revive puts the car back where it hung
// when its ends were placed, the ropes back to their lengths then and both torn pieces (the roof
// box, and the mirror of the other wrong list) back on the car; the player then places the ends
// again and can win. Judged with the marker as the game is: hung by its roof the car comes to
// rest level, which the tilt alone would count as won at the first touch of a lever.
TEST_F(Scene1MarkerPlayTest, ReviveAfterTheTearOffRestoresTheCarAndTheLevelCanThenBeWon) {
    pl::Transform* car = T("Car");
    const std::vector<pl::Transform*> pieces = Ts({"Car/RoofBox", "Car/Mirror"});
    std::vector<pl::Vec3> localAtStart;
    for (pl::Transform* p : pieces) {
        ASSERT_NE(p, nullptr);
        localAtStart.push_back(p->localPosition());
    }
    ASSERT_NO_FATAL_FAILURE(LoseByTheRoofBox("Target_3"));
    // The snapshot the revive returns to: the car and the pieces as the ends were placed.
    const pl::Vec3 carPos = gm->pos_car_init;
    const pl::Quat carRot = gm->rotate_car_init;
    const std::vector<float> lengths = gm->ropeLength_initList;
    for (pl::Transform* p : pieces) ASSERT_EQ(p->parent(), nullptr) << p->gameObject().name() << " was not torn off";
    ASSERT_GT(glm::distance(car->position(), carPos), 0.3f) << "the car should have fallen";

    gm->Revive();
    EXPECT_EQ(gm->GameState(), StateType::ReviveState);
    EXPECT_FALSE(OverPanelShown());
    EXPECT_TRUE(gm->wrongSuckPosIndex_SuckDic.empty());
    EXPECT_TRUE(gm->wrongSuckPosIndex_SuckDic_other.empty());
    // The pieces are back on the car at once; their own bodies go a moment later.
    for (pl::Transform* p : pieces) EXPECT_EQ(p->parent(), car);
    ASSERT_TRUE(PlayUntilState(StateType::Game, 2 * kFramesPerSecond));
    Frames(5);
    EXPECT_EQ(gm->currentFinishRopeNum, 0);
    EXPECT_LT(glm::distance(car->position(), carPos), 0.01f);
    EXPECT_GT(std::abs(glm::dot(car->rotation(), carRot)), 0.9999f);
    auto* carBody = car->gameObject().GetComponent<pl::Rigidbody>();
    ASSERT_NE(carBody, nullptr);
    EXPECT_TRUE(carBody->isKinematic());
    for (size_t k = 0; k < pieces.size(); ++k) {
        SCOPED_TRACE(pieces[k]->gameObject().name());
        EXPECT_EQ(pieces[k]->parent(), car);
        EXPECT_LT(glm::distance(pieces[k]->localPosition(), localAtStart[k]), 0.01f);
        EXPECT_EQ(pieces[k]->gameObject().GetComponent<pl::Rigidbody>(), nullptr);
    }
    for (size_t i = 0; i < gm->ropeList.size(); ++i) {
        SCOPED_TRACE(i);
        ASSERT_LT(i, lengths.size());
        EXPECT_NEAR(gm->ropeList[i]->restLength(), lengths[i], 1e-4f);
    }
    // The targets show again for the ends.
    pl::GameObject* target = Find("Car/Targets/Target_0");
    ASSERT_NE(target, nullptr);
    EXPECT_TRUE(target->activeInHierarchy());

    // Placed right this time, the level is won.
    Seconds(GameManager::kCameraMoveTime + 0.2f);
    player.PlaceEnds(Ts({"Sucker_1", "Sucker_2"}), Ts({"Car/Targets/Target_0", "Car/Targets/Target_1"}));
    ASSERT_TRUE(PlayUntilIdle());
    ASSERT_EQ(gm->currentFinishRopeNum, 2);
    ASSERT_EQ(gm->GameState(), StateType::OptionFloor);
    EXPECT_TRUE(gm->wrongSuckPosIndex_SuckDic.empty());
    Seconds(1.5f);
    ASSERT_TRUE(BalanceToWin()) << "never levelled after the revive; last progress "
                                << (progress.empty() ? -99.f : progress.back());
    ASSERT_GE(RunUntil([this] { return OverPanelShown(); }, 6 * kFramesPerSecond), 0);
    EXPECT_EQ(GameData::Instance()->LevelID(), levelBefore + 1);
}

TEST_F(Scene1PlayTest, HoldingAWrongRopesLeverFailsOnlyOnceTheHoldLimitIsReached) {
    ASSERT_NO_FATAL_FAILURE(StartAndPlace("Target_2", "Target_1"));
    const float limit = gm->optionWrongRopeTime;
    // A hold of s seconds: the finger is still on the lever in the first frame at which the
    // game's clock has run s seconds since the controller took hold of it, and lets go in the
    // next. Lengthening, so the length watch never fires: only the hold time can fail it.
    struct Case { float seconds; bool fails; };
    for (Case c : {Case{limit - 0.1f, false}, Case{limit, true}}) {
        SCOPED_TRACE(c.seconds);
        bot().TiltLever(Levers()[0], LevelBot::kLengthen, static_cast<int>((limit + 2.f) * kFramesPerSecond));
        ASSERT_GE(PlayUntil([this] { return gm->isCurrentOptionWrongRope; }, PlayBot::kTiltFrames), 0)
            << "the lever was never taken";
        const float heldFrom = pl::Time::time();
        ASSERT_GE(PlayUntil([&] { return pl::Time::time() >= heldFrom + c.seconds; }, static_cast<int>((limit + 1.f) * kFramesPerSecond)), 0);
        bot().Cancel();
        Frames(5);
        EXPECT_EQ(gm->GameState() == StateType::Failed, c.fails);
    }
}

// The car is won only once it hangs level and down at the marker, below where levelling by
// shortening ropes would leave it; the bot pays the ropes out towards the marker's points.
TEST_F(Scene1MarkerPlayTest, TheCarIsWonLevelAndDownAtTheMarker) {
    ASSERT_TRUE(gm->isXiPanNewSuccessJudge);
    pl::Transform* marker = gm->trans_xiPan_pos.Get();
    ASSERT_NE(marker, nullptr);
    EXPECT_EQ(marker->gameObject().name(), "HangMarker");
    EXPECT_FALSE(marker->gameObject().activeInHierarchy());
    ASSERT_NO_FATAL_FAILURE(StartAndPlace("Target_0", "Target_1"));
    EXPECT_TRUE(marker->gameObject().activeInHierarchy());
    const float releasedAt = T("Car")->position().y;
    ASSERT_GT(releasedAt - marker->position().y, gm->offsetHeight_xipan) << "the car should start above the marker";

    ASSERT_TRUE(BalanceToWin()) << "car at " << T("Car")->position().y << ", last progress "
                                << (progress.empty() ? -99.f : progress.back());
    EXPECT_FLOAT_EQ(progress.back(), 1.f);
    EXPECT_LE(gm->CurrentTilt(), 8.f) << "won within the 8-degree tolerance";
    EXPECT_LE(T("Car")->position().y - marker->position().y, gm->offsetHeight_xipan + 1e-3f);
    ASSERT_GE(RunUntil([this] { return OverPanelShown(); }, 6 * kFramesPerSecond), 0);
    EXPECT_EQ(GameData::Instance()->LevelID(), levelBefore + 1);
}

}  // namespace
}  // namespace plumbline::test
