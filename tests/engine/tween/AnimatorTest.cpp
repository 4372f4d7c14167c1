/*
 * Parses animator controllers written as YAML and plays a good one on a two-object figure by
 * moving its clock by hand. The fixture hands the parsed controller to the animator; from then on
 * triggers choose the state, and Advance moves time and poses the transforms that the tracks name.
 * The remaining tests give the parser bad data, which ends in a thrown DataError or, when the
 * caller passes a list, in one entry per problem. The last one checks that a scene naming an
 * unknown controller fails to load with a located message.
 */
#include <gtest/gtest.h>

#include "scene/ComponentRegistry.h"
#include "scene/SceneLoader.h"
#include "scene/World.h"
#include "tween/Animator.h"

namespace pl {
namespace {

// A figure with an arm: Idle holds the arm down, Wave swings it to 90 degrees and back, then
// returns to Idle by exit time; Walk loops.
const char* kController = R"(
defaultState: Idle
states:
  Idle:
    length: 1
    tracks:
      Arm: {rotation: [[0, [0, 0, 0]], [1, [0, 0, 0]]]}
  Wave:
    length: 1
    loop: false
    tracks:
      Arm: {rotation: [[0, [0, 0, 0]], [0.5, [0, 0, 90]], [1, [0, 0, 0]]]}
  Walk:
    length: 2
    tracks:
      .: {position: [[0, [0, 0, 0]], [2, [2, 0, 0]]]}
transitions:
  - {from: Any, to: Wave, trigger: tri_wave, duration: 0}
  - {from: Any, to: Walk, trigger: tri_walk, duration: 0.5}
  - {from: Wave, to: Idle, exitTime: true, duration: 0}
)";

class AnimatorTest : public ::testing::Test {
protected:
    void SetUp() override {
        ComponentRegistry::Instance().Register<Animator>();
        figure = w.CreateObject("Figure");
        arm = w.CreateObject("Arm", &figure->transform());
        anim = figure->AddComponent<Animator>();
        // The track names in the controller are resolved against this hierarchy: `Arm` is the
        // child made above and `.` is the figure itself.
        anim->SetControllerForTest(AnimatorController::Parse(YAML::Load(kController), "test.yaml"));
    }
    float ArmAngle() { return arm->transform().localEulerAngles().z; }
    World w;
    GameObject* figure = nullptr;
    GameObject* arm = nullptr;
    Animator* anim = nullptr;
};

TEST_F(AnimatorTest, TriggerPlaysStateThenExitTimeReturns) {
    EXPECT_EQ(anim->currentState(), "Idle");
    anim->SetTrigger("tri_wave");
    // A step of zero lets the trigger take effect without using up time, so the steps below count
    // from the very start of Wave.
    anim->Advance(0.f);
    EXPECT_EQ(anim->currentState(), "Wave");
    anim->Advance(0.5f);
    EXPECT_NEAR(ArmAngle(), 90.f, 0.1f);
    // Now 0.75 s in, halfway between the keys at 0.5 s (90 degrees) and 1 s (0 degrees), hence 45.
    anim->Advance(0.25f);
    EXPECT_NEAR(ArmAngle(), 45.f, 0.1f);
    // Brings the clock to 1.05 s, past the state's length of 1, which is what an exit-time
    // transition waits for.
    anim->Advance(0.3f);
    EXPECT_EQ(anim->currentState(), "Idle") << "a one-shot state hands back by exit time";
}

TEST_F(AnimatorTest, SpeedScalesPlaybackAndCrossFadeBlends) {
    anim->speed = 2;
    anim->SetTrigger("tri_walk");
    anim->Advance(0);
    EXPECT_TRUE(anim->IsInTransition());
    anim->Advance(0.5f);  // cross-fade done
    EXPECT_FALSE(anim->IsInTransition());
    // Walk covers 2 units in 2 s, so 0.5 s gives 0.5. Had Advance applied the speed of 2, this
    // would be 1. The fade also lasts 0.5 s, so Idle no longer has a share in the pose.
    EXPECT_NEAR(figure->transform().localPosition().x, 0.5f, 1e-4f);
    // Update uses scaled frame time times speed; Advance is the raw clock.
    anim->Advance(0.5f);
    EXPECT_NEAR(figure->transform().localPosition().x, 1.0f, 1e-4f);
}

TEST_F(AnimatorTest, UnknownTriggerWaitsAndMalformedControllerIsRefused) {
    anim->SetTrigger("tri_nothing");
    anim->Advance(0.1f);
    EXPECT_EQ(anim->currentState(), "Idle");
    const char* bad[] = {
        "states: {}\n",
        "states:\n  A: {length: 0}\n",
        "states:\n  A: {tracks: {Arm: {rotation: [[0, [1, 2]]]}}}\n",
        "states:\n  A: {}\ntransitions:\n  - {to: B, trigger: x}\n",
        "states:\n  A: {}\ntransitions:\n  - {to: A}\n",
        // Keys that are not names, and values of the wrong kind, are data errors, not yaml-cpp's.
        "[]:",
        "states:\n  [A]: {}\n",
        "states:\n  A: {tracks: {[Arm]: {}}}\n",
        "states:\n  A: {tracks: {Arm: {[rotation]: []}}}\n",
        "states:\n  A: {loop: [true]}\n",
        "states:\n  A: {lenght: 2}\n",
        "states:\n  A: {}\ntransitions:\n  - {to: [A], trigger: x}\n",
    };
    // YAML::Load runs inside the macro too, so each text has to be well-formed YAML: an exception
    // of any type other than DataError fails the check.
    for (const char* b : bad) EXPECT_THROW(AnimatorController::Parse(YAML::Load(b), "bad.yaml"), DataError) << b;
}

TEST(AnimatorControllerCheck, EveryProblemOfAControllerIsReported) {
    const char* text = R"(defaultState: Nowhere
states:
  A:
    length: -1
    loop: maybe
  B:
    tracks:
      Arm: {rotation: [[0, [1, 2]]], spin: []}
transitions:
  - {to: C, trigger: x}
  - {from: A, to: B}
)";
    std::vector<DataError> problems;
    AnimatorController::Parse(YAML::Load(text), "c.yaml", &problems);
    std::vector<std::pair<int, std::string>> found;
    for (const DataError& e : problems) found.push_back({e.line(), e.field()});
    const std::vector<std::pair<int, std::string>> expected = {
        {4, "A.length"}, {5, "A.loop"}, {8, "B.tracks.Arm.rotation"}, {8, "B.tracks.Arm"},
        {1, "defaultState"}, {10, "transitions.to"}, {11, "transitions"},
    };
    EXPECT_EQ(found, expected);
}

TEST(AnimatorControllerCheck, AnAnimatorNamingAMissingControllerIsAProblemOfTheScene) {
    ComponentRegistry::Instance().Register<Animator>();
    World w;
    auto err = w.LoadSceneFromText("objects:\n  - name: A\n    components:\n      - Animator: {controller: NoSuchOne}\n",
                                   "s.yaml", "S");
    ASSERT_TRUE(err);
    // rfind with position 0 tests for a prefix only, so the message may go on after the quoted
    // name.
    EXPECT_EQ(err->rfind("s.yaml:4: field 'controller': no animator controller named 'NoSuchOne'", 0), 0u) << *err;
}

}  // namespace
}  // namespace pl
