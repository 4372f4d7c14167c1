/*
 * Runs small scenes and checks which trigger and collision messages reach the components on each
 * object, in what order and with what contents. ContactLog components turn the messages into lines
 * of text that are compared whole, so an extra, missing or reordered message fails the test. The
 * last test replaces the log with a handler that destroys objects while messages are being
 * delivered.
 */
#include <gtest/gtest.h>

#include "PhysicsComponentTestUtil.h"

namespace pl::test {
namespace {

using Lines = std::vector<std::string>;

TEST_F(PhysicsComponentTest, TriggerMessagesReachBothObjects) {
    GameObject* zone = Box("Zone", {0, 0, 0}, {2, 2, 2}, false);
    zone->GetComponent<BoxCollider>()->SetIsTrigger(true);
    auto* zoneLog = zone->AddComponent<ContactLog>();
    GameObject* ball = Ball("Ball", {0, 3, 0});
    auto* ballLog = ball->AddComponent<ContactLog>();
    auto* asleep = ball->AddComponent<ContactLog>();
    asleep->SetEnabled(false);  // disabled components hear nothing
    Seconds(2.0f);
    // The zone spans y from -1 to 1. A ball of radius 0.25 falling from y = 3 touches it after
    // 1.75 units and clears it after 4.25, well within the 2 seconds.
    EXPECT_EQ(zoneLog->lines, (Lines{"enter Ball", "exit Ball"}));
    EXPECT_EQ(ballLog->lines, (Lines{"enter Zone", "exit Zone"}));
    EXPECT_TRUE(asleep->lines.empty());
}

TEST_F(PhysicsComponentTest, DisablingATriggerWhileInsideSendsExit) {
    GameObject* zone = Box("Zone", {0, 0, 0}, {2, 2, 2}, false);
    auto* trigger = zone->GetComponent<BoxCollider>();
    trigger->SetIsTrigger(true);
    auto* zoneLog = zone->AddComponent<ContactLog>();
    GameObject* ball = Ball("Ball", {0, 0, 0});
    // Without gravity the ball stays at the zone's centre, so each message below comes from a
    // change to the trigger and not from motion.
    ball->GetComponent<Rigidbody>()->SetUseGravity(false);
    Step();
    EXPECT_EQ(zoneLog->lines, (Lines{"enter Ball"}));
    trigger->SetEnabled(false);
    Step();
    EXPECT_EQ(zoneLog->lines, (Lines{"enter Ball", "exit Ball"}));
    trigger->SetEnabled(true);
    Step();
    EXPECT_EQ(zoneLog->lines, (Lines{"enter Ball", "exit Ball", "enter Ball"}));
    // Turning the trigger solid ends the overlap; the ball is pushed out and reports a hit.
    trigger->SetIsTrigger(false);
    Step(2);
    // The exit must be logged before the hit: the old overlap is closed before the solid contact
    // is reported.
    EXPECT_EQ(zoneLog->lines, (Lines{"enter Ball", "exit Ball", "enter Ball", "exit Ball", "hit Ball"}));
}

TEST_F(PhysicsComponentTest, CollisionReportsTheOtherSideFromEachReceiver) {
    GameObject* ground = Box("Ground", {0, -0.5f, 0}, {10, 1, 10}, false);
    auto* groundLog = ground->AddComponent<ContactLog>();
    GameObject* ball = Ball("Ball", {0, 1.5f, 0}, 0.5f);
    auto* ballLog = ball->AddComponent<ContactLog>();
    Seconds(2.0f);
    ASSERT_EQ(groundLog->lines, (Lines{"hit Ball"}));
    ASSERT_EQ(ballLog->lines, (Lines{"hit Ground"}));
    // The ball's lowest point starts at 1.5 - 0.5 = 1 and the ground's top is at y = 0, so it
    // falls 1 unit and lands at about 4.43 units/s.
    const float impact = std::sqrt(2.0f * kStandardGravity * 1.0f);
    const Collision& seenByGround = groundLog->lastHit;
    EXPECT_EQ(seenByGround.collider, ball->GetComponent<SphereCollider>());
    EXPECT_EQ(seenByGround.rigidbody, ball->GetComponent<Rigidbody>());
    EXPECT_NEAR(seenByGround.relativeVelocity.y, impact, 0.15f);  // ground (still) minus ball (falling)
    EXPECT_NEAR(seenByGround.normal.y, -1.0f, 1e-3f);             // from the ball towards the ground
    const Collision& seenByBall = ballLog->lastHit;
    EXPECT_EQ(seenByBall.collider, ground->GetComponent<BoxCollider>());
    // The ground was made without a Rigidbody, so the ball sees null here and the transform is
    // that of the ground object itself.
    EXPECT_EQ(seenByBall.rigidbody, nullptr);
    EXPECT_EQ(seenByBall.transform, &ground->transform());
    EXPECT_NEAR(seenByBall.relativeVelocity.y, -impact, 0.15f);
    EXPECT_NEAR(seenByBall.normal.y, 1.0f, 1e-3f);
}

TEST_F(PhysicsComponentTest, ChildColliderMessagesAlsoReachTheBodyObject) {
    GameObject* zone = Box("Zone", {0, 0, 0}, {2, 2, 2}, false);
    zone->GetComponent<BoxCollider>()->SetIsTrigger(true);
    GameObject* car = Object("Car", {0, 3, 0});
    car->AddComponent<Rigidbody>();
    auto* carLog = car->AddComponent<ContactLog>();
    GameObject* wheel = Object("Wheel", {0, 3, 0}, &car->transform());
    // The wheel has a collider but no Rigidbody; the nearest one is on its parent, which is why
    // the car hears the same messages.
    wheel->AddComponent<SphereCollider>()->SetRadius(0.25f);
    auto* wheelLog = wheel->AddComponent<ContactLog>();
    Seconds(2.0f);
    EXPECT_EQ(wheelLog->lines, (Lines{"enter Zone", "exit Zone"}));
    EXPECT_EQ(carLog->lines, (Lines{"enter Zone", "exit Zone"}));
}

// A handler that destroys what it touched must not be called with a dead collider.
class Breaker : public Component {
    PL_COMPONENT(Breaker)
public:
    int calls = 0;
    void OnTriggerEnter(Collider& c) override {
        ++calls;
        // The object is gone before this call returns, so c must not be used after it.
        c.world().DestroyImmediate(&c.gameObject());
    }
};

TEST_F(PhysicsComponentTest, HandlersMayDestroyWhatTheyTouch) {
    GameObject* zone = Box("Zone", {0, 0, 0}, {4, 2, 2}, false);
    zone->GetComponent<BoxCollider>()->SetIsTrigger(true);
    auto* breaker = zone->AddComponent<Breaker>();
    // This second Breaker on the same zone would be next to hear of each ball, after the first has
    // already destroyed it.
    zone->AddComponent<Breaker>();
    Ball("A", {-1, 0, 0});
    Ball("B", {1, 0, 0});
    Step();
    // The zone spans x from -2 to 2, so both balls are inside on the first step. One call for each
    // shows that destroying one ball doesn't lose the message about the other.
    EXPECT_EQ(breaker->calls, 2);
    EXPECT_EQ(w.Find("A"), nullptr);
    EXPECT_EQ(w.Find("B"), nullptr);
    Step();  // the exits of destroyed colliders are dropped quietly
}

}  // namespace
}  // namespace pl::test
