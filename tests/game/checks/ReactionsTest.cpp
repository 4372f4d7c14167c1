// Scripted reactions: what an object does once it first shows, the level's success show and
// repeat sound, a target shown as used up, and a piece that wears its parent's look.
#include <gtest/gtest.h>

#include "ChecksFixture.h"
#include "audio/AudioSource.h"
#include "level/components/BehaviorAfterActive.h"
#include "level/components/HelpGreenTarAndHide.h"
#include "level/components/SuccessResponse.h"
#include "level/components/SuckerPos.h"
#include "physics/FixedJoint.h"
#include "physics/Rigidbody.h"
#include "render/MeshRenderer.h"
#include "scene/GameObject.h"

namespace plumbline::test {
namespace {

// Each test loads a level with one scripted object, triggers it by activation, a forced success or
// a state change, and then samples the result just before and just after the moments its timing
// fields define. The waits are therefore cumulative, and changing one shifts every later sample in
// that test. Wrap brings an angle into the range above -180 up to and including 180, so 270 reads
// as -90 and can be compared with the angle written in the scene.
float Wrap(float deg) {
    while (deg > 180.f) deg -= 360.f;
    while (deg <= -180.f) deg += 360.f;
    return deg;
}

// Goal differs from Crate in position, rotation and scale, so each of the three copied parts can
// be seen separately. Crate starts non-kinematic so that the switch to kinematic shows.
constexpr const char* kReactionObjects = R"(
  - name: Goal
    position: [4, 1, 0]
    rotation: [0, 90, 0]
    scale: [2, 2, 2]
    components:
      - Rigidbody: {isKinematic: true}
  - name: Crate
    components:
      - Rigidbody: {isKinematic: false, useGravity: false}
  - name: Trigger
    active: false
    components:
      - BehaviorAfterActive:
          responseTrans: "@Crate"
          tarTrans: "@Goal"
          time_wait: 0.5
          time_ani: 1
          isNeedScale: true
          isNeedMove: true
          isNeedRoate: true
          isNeedFixIt: true
          isNeedRigiKineTrue: true
          isNeedAddSound: true
          soundClip: ClickBtn
          isNeedCircleSound: true
)";

class Reactions : public ChecksFixture {
protected:
    // Searches the roots because Trigger starts inactive. It returns null if the loaded scene has
    // no such object, and callers use the result unchecked.
    BehaviorAfterActive* reaction() {
        for (auto* root : world().roots())
            if (root->name() == "Trigger") return root->GetComponent<BehaviorAfterActive>();
        return nullptr;
    }
    void Activate() { reaction()->gameObject().SetActive(true); }
};

// Samples at 0.4 s, 0.6 s and 1.6 s around a 0.5 s delay and a 1 s move. Sound, kinematic body and
// joint must be there soon after the delay, while the pose is checked once the move is over.
TEST_F(Reactions, AfterItsDelayTheObjectTakesTheGoalsPoseJoinsItAndSoundsInOrder) {
    LoadText(ChecksScene("GouZi", kReactionObjects));
    pl::Transform* crate = T("Crate");
    Activate();
    Seconds(0.4f);
    EXPECT_NEAR(glm::length(crate->position()), 0.f, 1e-4f) << "nothing moves before the delay";
    EXPECT_EQ(crate->gameObject().GetComponent<pl::AudioSource>(), nullptr);
    Seconds(0.2f);
    auto* sound = crate->gameObject().GetComponent<pl::AudioSource>();
    ASSERT_NE(sound, nullptr);
    EXPECT_TRUE(sound->loop);
    EXPECT_TRUE(crate->gameObject().GetComponent<pl::Rigidbody>()->isKinematic());
    auto* joint = crate->gameObject().GetComponent<pl::FixedJoint>();
    ASSERT_NE(joint, nullptr);
    EXPECT_EQ(joint->connectedBody(), T("Goal")->gameObject().GetComponent<pl::Rigidbody>());
    Seconds(1.f);
    EXPECT_NEAR(glm::distance(crate->position(), pl::Vec3(4, 1, 0)), 0.f, 1e-3f);
    EXPECT_NEAR(crate->localScale().x, 2.f, 1e-3f);
    EXPECT_NEAR(crate->eulerAngles().y, 90.f, 0.1f);
    // It reacts once: showing it again does nothing more.
    reaction()->gameObject().SetActive(false);
    crate->SetPosition({0, 0, 0});
    Activate();
    // Longer than the whole 1.5 s sequence, so a repeated reaction would have carried the crate
    // away from the origin again.
    Seconds(2.f);
    EXPECT_NEAR(glm::length(crate->position()), 0.f, 1e-4f);
}

// Sounds are switched off before activation, and 1 s is well past the 0.5 s delay after which the
// source would otherwise be added.
TEST_F(Reactions, WithSoundsSwitchedOffNoSourceIsAdded) {
    LoadText(ChecksScene("GouZi", kReactionObjects));
    GameData::Instance()->SetIsCanPlaySounEffect(false);
    Activate();
    Seconds(1.f);
    EXPECT_EQ(T("Crate")->gameObject().GetComponent<pl::AudioSource>(), nullptr);
}

TEST_F(Reactions, TheSpinRunsAtTheSceneSpeedUntilTheDelayThenOnceAroundPerAniTime) {
    LoadText(ChecksScene("GouZi", R"(
  - name: Fan
  - name: Trigger
    active: false
    components:
      - BehaviorAfterActive: {responseTrans: "@Fan", time_wait: 1, time_ani: 2, isNeedCircleRotate: true, rotateSpeed: 30}
)"));
    Activate();
    Seconds(0.5f);
    EXPECT_NEAR(reaction()->rotateSpeed, 30.f, 1e-4f);
    // Half a second at 30 degrees per second gives 15 degrees; the tolerance of 1 allows for whole
    // frames.
    EXPECT_NEAR(T("Fan")->eulerAngles().y, 15.f, 1.f);
    Seconds(1.f);
    // After the 1 s delay the speed is replaced by one turn per time_ani: 360 / 2 = 180 degrees
    // per second.
    EXPECT_NEAR(reaction()->rotateSpeed, 180.f, 1e-4f);
}

TEST_F(Reactions, HideAndReparentRunFromTheFirstActivation) {
    LoadText(ChecksScene("GouZi", R"(
  - name: Holder
    position: [3, 0, 0]
  - name: Sign
    position: [1, 1, 1]
  - name: Trigger
    active: false
    components:
      - BehaviorAfterActive: {responseTrans: "@Sign", tarTrans: "@Holder", isNeedParentIt: true, isNeedHideStr: true, time_hide_wait: 1}
)"));
    // Fetched while Sign is still a root object and visible, since the test later reparents and
    // hides it.
    pl::Transform* sign = T("Sign");
    Activate();
    Frame();
    EXPECT_EQ(sign->parent(), T("Holder"));
    // Holder stands at (3, 0, 0), so keeping the world position means that the local one becomes
    // (-2, 1, 1).
    EXPECT_NEAR(glm::distance(sign->position(), pl::Vec3(1, 1, 1)), 0.f, 1e-4f) << "keeps its world pose";
    Seconds(1.1f);
    EXPECT_FALSE(sign->gameObject().activeSelf());
}

// Face and Door have different rotations, 180 and -90 degrees, so the turn before the walk can be
// told apart from the turn made along the way.
constexpr const char* kShowObjects = R"(
  - name: Hero
    position: [0, 0, 0]
  - name: Door
    position: [5, 0, 2]
    rotation: [0, -90, 0]
  - name: Face
    rotation: [0, 180, 0]
  - name: Cup
    active: false
  - name: Show
    components:
      - SuccessResponse:
          player_main: "@Hero"
          isNeedAdjustRotate: true
          tarTransInfo: "@Face"
          isNeedMoveSomeWhere: true
          tarPos: "@Door"
          isNeedRotateWithMove: true
          isNeedActiveSth_succ: true
          trans_beActive_succ: "@Cup"
)";

// Follows the show through its phases: a wait of time_beforeStart, a turn lasting adjustTime, then
// a walk lasting aniTime_move. The times come from the component, so new defaults do not break the
// test.
TEST_F(Reactions, TheSuccessShowTurnsThenWalksToItsPlaceAndShowsTheReward) {
    LoadText(ChecksScene("GouZi", kShowObjects));
    auto* show = Find("Show")->GetComponent<SuccessResponse>();
    EXPECT_EQ(show->currType(), ToolType::GouZi);
    pl::Transform* hero = T("Hero");
    PlaceEnd();
    gm_->ForceSuccess(nullptr);
    Seconds(show->time_beforeStart - 0.1f);
    EXPECT_NEAR(Wrap(hero->eulerAngles().y), 0.f, 0.5f) << "waits before anything moves";
    Seconds(0.1f + show->adjustTime + 0.05f);
    // The absolute value is needed because 180 and -180 are the same heading and rounding may give
    // either.
    EXPECT_NEAR(std::abs(Wrap(hero->eulerAngles().y)), 180.f, 5.f) << "turned to face first";
    EXPECT_TRUE(show->trans_beActive_succ->gameObject().activeSelf()) << "the reward shows as the walk starts";
    Seconds(show->aniTime_move * 0.5f);
    // The bounds around the middle of the 5 unit walk are wide, so the test demands that the hero
    // is on its way without fixing the easing.
    const float halfway = hero->position().x;
    EXPECT_GT(halfway, 0.5f);
    EXPECT_LT(halfway, 4.5f);
    Seconds(show->aniTime_move * 0.5f + 0.1f);
    EXPECT_NEAR(glm::distance(hero->position(), pl::Vec3(5, 0, 2)), 0.f, 1e-3f);
    EXPECT_NEAR(Wrap(hero->eulerAngles().y), -90.f, 1.f);
}

// Every optional part is left at its default here, so a default that became true and moved or
// turned the hero would show up.
TEST_F(Reactions, ASuccessWithNoFlagsMovesNothing) {
    LoadText(ChecksScene("GouZi", R"(
  - name: Hero
  - name: Show
    components:
      - SuccessResponse: {player_main: "@Hero"}
)"));
    PlaceEnd();
    gm_->ForceSuccess(nullptr);
    Seconds(5.f);
    EXPECT_NEAR(glm::length(T("Hero")->position()), 0.f, 1e-5f);
    EXPECT_NEAR(glm::length(T("Hero")->eulerAngles()), 0.f, 1e-3f);
}

// The raw text stops inside the component's braces; the flag and the closing brace are appended
// after it.
std::string RepeatScene(const std::string& levelType, bool stopAtStep1) {
    return ChecksScene(levelType, std::string(R"(
  - name: Show
    components:
      - SuccessResponse: {isNeedCirclePlaySound: true, circlePlaySound: ClickBtn, IsNeedStopCircleWhenFinishStep1: )") +
                                      (stopAtStep1 ? "true" : "false") + "}\n");
}

TEST_F(Reactions, TheRepeatSoundEndsForGoodOnceSoundsAreSwitchedOff) {
    LoadText(RepeatScene("GouZi", false));
    auto* show = Find("Show")->GetComponent<SuccessResponse>();
    ASSERT_NE(show->CircleSource(), nullptr);
    // The source itself must not loop, because the component starts each repeat and leaves pauses
    // in between.
    EXPECT_FALSE(show->CircleSource()->loop);
    Seconds(SuccessResponse::kCircleFirstWait + 0.1f);
    EXPECT_TRUE(show->CircleSoundRunning());
    GameData::Instance()->SetIsCanPlaySounEffect(false);
    // Waiting longer than the longest pause makes sure that the repeat comes round once more and
    // finds sounds switched off.
    Seconds(6.f);  // the longest pause is 5 s
    EXPECT_FALSE(show->CircleSoundRunning());
    GameData::Instance()->SetIsCanPlaySounEffect(true);
    // Switching sounds back on must not revive the repeat, even after another full pause.
    Seconds(6.f);
    EXPECT_FALSE(show->CircleSoundRunning());
}

// All three levels ask for the stop at step 1 and get the same state change, so the level type
// alone decides whether the sound goes on.
TEST_F(Reactions, TheRepeatSoundStopsAtTheConsoleOnlyInRopeLevels) {
    struct Case {
        const char* levelType;
        bool runsAfterConsole;
    };
    for (const Case c : {Case{"GouZi", false}, Case{"KuangZi", true}, Case{"JiaZi", true}}) {
        LoadText(RepeatScene(c.levelType, true));
        auto* show = Find("Show")->GetComponent<SuccessResponse>();
        gm_->SetGameState(StateType::OptionFloor);
        EXPECT_EQ(show->CircleSoundRunning(), c.runsAfterConsole) << c.levelType;
        // Takes the test's handler off this controller before the world is cleared, then empties
        // the recorded states so that the next level starts afresh.
        gm_->GameStateChangeEvent.RemoveAll(this);
        world().Clear();
        states_.clear();
    }
}

// The two put-down states are distinct: JustCompetePutDown_1 stops the sound only when the flag is
// set, while JustCompetePutDown ends it even without the flag.
TEST_F(Reactions, StepAndPutDownStopTheRepeatSoundAsConfigured) {
    // Stopping at step 1: the first completed step stops it.
    LoadText(RepeatScene("KuangZi", true));
    auto* show = Find("Show")->GetComponent<SuccessResponse>();
    gm_->SetGameState(StateType::JustCompetePutDown_1);
    EXPECT_FALSE(show->CircleSoundRunning());
    gm_->GameStateChangeEvent.RemoveAll(this);
    world().Clear();
    // Otherwise it runs through step 1 and ends at the put-down.
    LoadText(RepeatScene("KuangZi", false));
    show = Find("Show")->GetComponent<SuccessResponse>();
    gm_->SetGameState(StateType::JustCompetePutDown_1);
    EXPECT_TRUE(show->CircleSoundRunning());
    gm_->SetGameState(StateType::JustCompetePutDown);
    EXPECT_FALSE(show->CircleSoundRunning());
}

TEST_F(Reactions, AUsedUpTargetShowsGreenThenHides) {
    LoadText(ChecksScene("GouZi", R"(
  - name: Used
    components:
      - MeshRenderer: {primitive: Sphere, radius: 0.2, color: [1, 0, 0, 1]}
      - SuckerPos: {}
      - HelpGreenTarAndHide: {suckerPos: "@Used:SuckerPos"}
)"));
    auto* pos = Find("Used")->GetComponent<SuckerPos>();
    // Read straight after loading, so the red from the scene must already have been replaced by
    // green.
    const pl::Color c = Find("Used")->GetComponent<pl::MeshRenderer>()->material()->color;
    EXPECT_GT(c.g, 0.9f);
    EXPECT_LT(c.r, 0.1f);
    Seconds(HelpGreenTarAndHide::kDefaultWaitHide - 0.1f);
    EXPECT_TRUE(pos->gameObject().activeSelf());
    // Crosses the hiding time by 0.1 s, after the check 0.1 s before it.
    Seconds(0.2f);
    EXPECT_FALSE(pos->gameObject().activeSelf());
}

TEST_F(Reactions, APieceWearsItsParentsMaterial) {
    LoadText(ChecksScene("GouZi", R"(
  - name: Body
    components:
      - MeshRenderer: {primitive: Box, color: [0.2, 0.4, 0.9, 1]}
    children:
      - name: Door
        components:
          - MeshRenderer: {primitive: Box, color: [1, 1, 1, 1]}
          - HelpChangeMat: {}
)"));
    auto* body = Find("Body")->GetComponent<pl::MeshRenderer>();
    auto* door = Find("Body/Door")->GetComponent<pl::MeshRenderer>();
    // Compares the material objects themselves, not their colours, so a copy with equal values
    // would not pass.
    EXPECT_EQ(door->sharedMaterial(), body->sharedMaterial());
    // A later colour change on the body has to reach the door too, which works only while both
    // still share one material.
    body->material()->color = {0, 1, 0, 1};
    EXPECT_EQ(door->sharedMaterial()->color.g, 1.f);
}

}  // namespace
}  // namespace plumbline::test
