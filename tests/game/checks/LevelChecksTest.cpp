// The level checks a designer places: the tip-over check, the death-zone and contact triggers,
// the magnet that takes over a crane level's first step, and the collision that shows an object.
#include <gtest/gtest.h>

#include "ChecksFixture.h"
#include "level/components/ActiveWhenCollision.h"
#include "level/components/HelpCheckIsFailed.h"
#include "level/components/HelpCollisionSuccess.h"
#include "level/components/HelpMagnetFunc.h"
#include "physics/BoxCollider.h"
#include "physics/Rigidbody.h"
#include "scene/GameObject.h"

namespace plumbline::test {
namespace {

// The tests load a small level, bring its controller to a known state, then move objects by hand
// and let frames pass until the placed component has reacted. In the rope levels PlaceEnd leads to
// the OptionFloor state, so a later Success or Failed can only come from what the test did next.
// Outcomes are read from the controller, from the component's own flags and from the recorded
// states and progress. Several components or their targets are inactive at the moment of interest,
// so tests reach them through kept pointers or component references, because Find returns null for
// hidden objects.
constexpr const char* kTiltObjects = R"(
  - name: Watched
    position: [5, 0, 0]
  - name: Upright
    position: [5, 0, 0]
  - name: Broken
    active: false
  - name: Checker
    components:
      - HelpCheckIsFailed: {trans_checkTar: "@Watched", trans_tar: "@Upright", trans_isNeedActive: "@Broken"}
)";

// Watched and Upright start with the same position and no rotation, so the measured tilt begins at
// zero and changes only through Tilt.
class TiltCheck : public ChecksFixture {
protected:
    HelpCheckIsFailed* check() { return Find("Checker")->GetComponent<HelpCheckIsFailed>(); }
    // Sets an absolute angle about X, not an increment. Upright is never turned, so the angle
    // between the two objects equals the given number of degrees.
    void Tilt(float degrees) { T("Watched")->SetEulerAngles({degrees, 0, 0}); }
};

// Approaches the limit from below, crosses it by half a degree, then tilts further to prove that
// the check is spent after one failure.
TEST_F(TiltCheck, FailsOnlyPastFortyFiveDegreesAndOnlyOnce) {
    LoadText(ChecksScene("GouZi", kTiltObjects));
    PlaceEnd();
    // Broken starts inactive, so it is reached through the checker's reference.
    pl::Transform* broken = check()->trans_isNeedActive.Get();
    // Exactly 45 degrees must still pass, so the limit is exclusive. The check also has to stay
    // armed after each harmless tilt.
    for (float degrees : {30.f, 44.9f, 45.f}) {
        Tilt(degrees);
        Frames(2);
        EXPECT_EQ(gm_->GameState(), StateType::OptionFloor) << degrees;
        EXPECT_TRUE(check()->isNeedCheck) << degrees;
    }
    Tilt(45.5f);
    Frame();
    EXPECT_EQ(gm_->GameState(), StateType::Failed);
    EXPECT_TRUE(broken->gameObject().activeSelf());
    EXPECT_FALSE(check()->isNeedCheck);
    // Counts the failures so far instead of assuming one, so the last expectation depends only on
    // no further Failed being reported at 80 degrees.
    const auto failures = std::count(states_.begin(), states_.end(), StateType::Failed);
    Tilt(80.f);
    Frames(3);
    EXPECT_EQ(std::count(states_.begin(), states_.end(), StateType::Failed), failures);
}

// The failure object decides whether a tilt fails the level. With the reference empty, a 90 degree
// tilt still uses up the check but leaves the controller's state alone.
TEST_F(TiltCheck, WithoutAFailureObjectTheCheckOnlyStops) {
    LoadText(ChecksScene("GouZi", kTiltObjects));
    check()->trans_isNeedActive.Reset();
    PlaceEnd();
    Tilt(90.f);
    Frame();
    EXPECT_FALSE(check()->isNeedCheck);
    EXPECT_EQ(gm_->GameState(), StateType::OptionFloor);
}

// Success has to be final for this check: neither the state nor the hidden failure object may
// change when the load tips over later.
TEST_F(TiltCheck, ALoadThatFallsOverAfterTheWinDoesNotFailTheLevel) {
    LoadText(ChecksScene("GouZi", kTiltObjects));
    PlaceEnd();
    gm_->ForceSuccess(nullptr);
    Tilt(90.f);
    Frames(3);
    EXPECT_EQ(gm_->GameState(), StateType::Success);
    EXPECT_FALSE(check()->trans_isNeedActive->gameObject().activeSelf());
}

// A zone the load is carried into (kinematic, moved by hand), a death zone and the load's own
// ground sensor.
constexpr const char* kZoneObjects = R"(
  - name: Zone
    position: [0, 10, 0]
    components:
      - BoxCollider: {size: [2, 2, 2], isTrigger: true}
      - HelpCollisionSuccess: {checkTag: Car}
  - name: Pit
    tag: Death
    position: [10, 0, 0]
    components:
      - BoxCollider: {size: [2, 2, 2], isTrigger: true}
  - name: Sensor
    position: [-10, 0, 0]
    components:
      - Rigidbody: {isKinematic: true, useGravity: false}
      - SphereCollider: {radius: 0.3, isTrigger: true}
      - HelpCheckIsInGround: {}
  - name: Stranger
    tag: Player
    position: [0, -10, 0]
    components:
      - Rigidbody: {isKinematic: true, useGravity: false}
      - SphereCollider: {radius: 0.3}
)";

class ZoneChecks : public ChecksFixture {
protected:
    // The object jumps to its new place in one go. Trigger entry and exit are noticed only when
    // physics steps, so frames must pass before anything is checked.
    void MoveTo(const std::string& path, pl::Vec3 p) {
        T(path)->SetPosition(p);
        Frames(3);
    }
};

// Stranger enters first and has a solid collider and a body like the car, so the tag is what keeps
// it from winning. The car then reaches the same spot and wins.
TEST_F(ZoneChecks, OnlyTheCheckedTagEnteringTheZoneWinsAndTheZoneHides) {
    LoadText(ChecksScene("GouZi", kZoneObjects));
    PlaceEnd();
    MoveTo("Stranger", {0, 10, 0});
    EXPECT_EQ(gm_->GameState(), StateType::OptionFloor);
    MoveTo("Car", {0, 10, 0});
    EXPECT_EQ(gm_->GameState(), StateType::Success);
    EXPECT_EQ(Find("Zone"), nullptr) << "the zone hides once reached";
    ASSERT_FALSE(progress_.empty());
    EXPECT_FLOAT_EQ(progress_.back(), 1.f);
}

// The failure is forced before the car reaches the zone, so a correct tag alone must not turn
// Failed into Success.
TEST_F(ZoneChecks, ALoadFallingThroughTheZoneAfterAFailureDoesNotWin) {
    LoadText(ChecksScene("GouZi", kZoneObjects));
    PlaceEnd();
    gm_->ForceFailed(false);
    MoveTo("Car", {0, 10, 0});
    EXPECT_EQ(gm_->GameState(), StateType::Failed);
}

TEST_F(ZoneChecks, TheGroundSensorFollowsTheDeathZoneInAndOut) {
    LoadText(ChecksScene("JiaZi", kZoneObjects));
    // Cleared by hand so that the next expectation shows the sensor setting the flag and not a
    // leftover value.
    gm_->SetIsIsinfailState(false);
    MoveTo("Sensor", {10, 0, 0});
    EXPECT_TRUE(gm_->IsIsinfailState());
    MoveTo("Sensor", {-10, 0, 0});
    EXPECT_FALSE(gm_->IsIsinfailState());
    // The sensor is back at its starting place, and here the other body comes to it. The contact
    // is real, but the tag is Player and not Death.
    MoveTo("Stranger", {-10, 0, 0});  // not a death zone
    EXPECT_FALSE(gm_->IsIsinfailState());
}

// A magnet under the crane's load with a holding place for Worker_1 only; both workers stand
// under it, carried bodies with trigger colliders.
constexpr const char* kMagnetObjects = R"(
  - name: Worker_1
    tag: Player
    position: [0.3, -0.2, 0]
    rotation: [0, 40, 0]
    components:
      - Rigidbody: {isKinematic: true}
      - BoxCollider: {size: [0.4, 1.6, 0.4], isTrigger: true}
  - name: Worker_2
    tag: Player
    position: [-0.3, -0.2, 0]
    components:
      - Rigidbody: {isKinematic: true}
      - BoxCollider: {size: [0.4, 1.6, 0.4], isTrigger: true}
  - name: Magnet
    components:
      - Rigidbody: {isKinematic: true}
      - BoxCollider: {size: [2, 1, 2], isTrigger: true}
      - HelpMagnetFunc: {}
    children:
      - name: Worker_1
        position: [0.5, 0.8, 0]
)";

// Keeps direct pointers to the magnet, since it is already hidden when the test bodies run.
class MagnetCheck : public ChecksFixture {
protected:
    HelpMagnetFunc* magnet = nullptr;
    pl::GameObject* magnetObject = nullptr;
    void SetUp() override {
        ChecksFixture::SetUp();
        LoadText(ChecksScene("KuangZi", kMagnetObjects));
        // Found through the first worker's sibling before the magnet switches itself off.
        for (auto* root : world().roots())
            if (root->name() == "Magnet") magnetObject = root;
        // A fatal failure in SetUp keeps GoogleTest from running the test body, so the tests use
        // both pointers without checking them.
        ASSERT_NE(magnetObject, nullptr);
        magnet = magnetObject->GetComponent<HelpMagnetFunc>();
    }
};

TEST_F(MagnetCheck, StartsSwitchedOffAndTakesTheFirstStepOverFromTheController) {
    EXPECT_FALSE(magnetObject->activeSelf());
    EXPECT_FALSE(magnet->isFirst);
    EXPECT_FALSE(magnet->isCanColloison);
    EXPECT_FALSE(gm_->isNeedDirectEnterStep2WhenFinishStep1);
    EXPECT_FALSE(gm_->isNeedInitCartransWhenFinishFirstStep);
}

TEST_F(MagnetCheck, GathersEachPersonOnceStartsStepTwoAndDropsThemAtThePutDown) {
    pl::Transform* w1 = T("Worker_1");
    pl::Transform* w2 = T("Worker_2");
    magnetObject->SetActive(true);
    Frames(2);
    EXPECT_TRUE(magnet->isCanColloison);
    ASSERT_EQ(magnet->garbageList.size(), 2u);
    // Worker_1 goes onto its holding place; Worker_2, without one, is held where it is.
    pl::Transform* place = magnetObject->transform().Find("Worker_1");
    // The holding place is the magnet's child with the same name as the worker. Searching below
    // the magnet finds that child and not the worker itself, which is a root object.
    EXPECT_EQ(w1->parent(), place);
    EXPECT_EQ(w2->parent(), nullptr);
    Seconds(HelpMagnetFunc::kGatherTime + 0.1f);
    // Worker_1 starts 0.2 to the side of its place, 1 below it and turned by 40 degrees, so zero
    // local values prove that both position and rotation were brought in.
    EXPECT_NEAR(glm::length(w1->localPosition()), 0.f, 1e-3f);
    EXPECT_NEAR(glm::length(w1->localEulerAngles()), 0.f, 1e-2f);
    // Leaving and entering again does not add it twice.
    w2->SetPosition({0, -10, 0});
    // These frames let physics see the exit. Without them the two moves would cancel out and no
    // second entry would happen.
    Frames(2);
    w2->SetPosition({-0.3f, -0.2f, 0});
    Frames(2);
    EXPECT_EQ(magnet->garbageList.size(), 2u);

    EXPECT_FALSE(gm_->isInState_Step_2);
    // Covers the magnet's own wait and then the controller's camera time, with 0.2 s to spare.
    Seconds(HelpMagnetFunc::kEnterStep2Wait + gm_->time_changeCamera_step2 + 0.2f);
    EXPECT_TRUE(gm_->isInState_Step_2);
    EXPECT_EQ(gm_->GameState(), StateType::OptionFloor);

    gm_->SetGameState(StateType::JustCompetePutDown);
    EXPECT_TRUE(w1->gameObject().GetComponent<pl::Rigidbody>()->isKinematic()) << "released a frame later";
    Frames(2);
    for (pl::Transform* w : {w1, w2}) {
        EXPECT_FALSE(w->gameObject().GetComponent<pl::Rigidbody>()->isKinematic()) << w->gameObject().name();
        EXPECT_FALSE(w->gameObject().GetComponent<pl::BoxCollider>()->isTrigger()) << w->gameObject().name();
    }
    // With gravity at 9.81, half a second of free fall is about 1.2 units, so a drop of 0.5 is a
    // loose bound that a held body would still miss.
    const float y = w2->position().y;
    Seconds(0.5f);
    EXPECT_LT(w2->position().y, y - 0.5f) << "the dropped person falls";
}

constexpr const char* kCrashObjects = R"(
  - name: Floor
    position: [20, 0, 0]
    components:
      - BoxCollider: {size: [10, 1, 10]}
  - name: Lava
    tag: Death
    position: [40, 0, 0]
    components:
      - BoxCollider: {size: [10, 1, 10]}
  - name: Splash
    active: false
  - name: Vase
    position: [20, 3, 0]
    components:
      - Rigidbody: {mass: 1}
      - BoxCollider: {size: [0.5, 0.5, 0.5]}
      - ActiveWhenCollision: {trans_active: "@Splash"}
)";

TEST_F(ZoneChecks, AnObjectAppearsOnceWhenTheBodyHitsSomethingDeadly) {
    LoadText(ChecksScene("GouZi", kCrashObjects));
    auto* watch = Find("Vase")->GetComponent<ActiveWhenCollision>();
    pl::Transform* splash = watch->trans_active.Get();
    Seconds(1.5f);  // lands on the plain floor
    EXPECT_FALSE(splash->gameObject().activeSelf());
    // A harmless landing must not use up the reaction, or the later hit on Lava would show
    // nothing.
    EXPECT_TRUE(watch->enabled());
    T("Vase")->SetPosition({40, 3, 0});
    Seconds(1.5f);
    EXPECT_TRUE(splash->gameObject().activeSelf());
    // The component switches itself off after reacting, which is what limits it to one time.
    EXPECT_FALSE(watch->enabled());
}

}  // namespace
}  // namespace plumbline::test
