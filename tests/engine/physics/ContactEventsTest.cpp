#include <gtest/gtest.h>

#include "PhysicsTestUtil.h"
#include "physics/PhysicsWorld.h"

namespace pl {
namespace {

using test::AddBall;
using test::AddBox;

struct Counts {
    int triggerEnter = 0, triggerExit = 0, collisionEnter = 0, collisionExit = 0;
};

Counts Count(const std::vector<ContactEvent>& events) {
    Counts c;
    for (const ContactEvent& e : events) {
        switch (e.type) {
            case ContactEventType::TriggerEnter: ++c.triggerEnter; break;
            case ContactEventType::TriggerExit: ++c.triggerExit; break;
            case ContactEventType::CollisionEnter: ++c.collisionEnter; break;
            case ContactEventType::CollisionExit: ++c.collisionExit; break;
        }
    }
    return c;
}

ColliderId AddTriggerZone(PhysicsWorld& w, BodyType type, const Vec3& pos, const Vec3& size, uint64_t data = 0) {
    BodyDef bd = DefaultBodyDef();
    bd.type = type;
    bd.pose.position = pos;
    const BodyId b = w.CreateBody(bd);
    ColliderDef cd = DefaultColliderDef();
    cd.size = size;
    cd.isTrigger = true;
    cd.userData = data;
    return w.CreateCollider(b, cd);
}

TEST(ContactEvents, BallFallingThroughAZoneEntersOnceAndLeavesOnce) {
    PhysicsWorld w;
    const ColliderId zone = AddTriggerZone(w, BodyType::Static, {0, 0, 0}, {2, 2, 2});
    const BodyId ball = AddBall(w, BodyType::Dynamic, {0, 3, 0}, 0.25f);
    const ColliderId ballCollider = w.GetBodyColliders(ball).front();
    Counts total;
    int enterStep = -1, exitStep = -1;
    for (int s = 0; s < 120; ++s) {
        w.StepFixed();
        for (const ContactEvent& e : w.Events()) {
            EXPECT_EQ(e.a, zone);  // the trigger comes first
            EXPECT_EQ(e.b, ballCollider);
            if (e.type == ContactEventType::TriggerEnter) enterStep = s;
            if (e.type == ContactEventType::TriggerExit) exitStep = s;
        }
        const Counts c = Count(w.Events());
        total.triggerEnter += c.triggerEnter;
        total.triggerExit += c.triggerExit;
        total.collisionEnter += c.collisionEnter;
    }
    EXPECT_EQ(total.triggerEnter, 1);
    EXPECT_EQ(total.triggerExit, 1);
    EXPECT_EQ(total.collisionEnter, 0);  // a trigger never collides
    EXPECT_LT(enterStep, exitStep);
    EXPECT_LT(w.GetPose(ball).position.y, -2.0f);  // it fell through
}

// A ball held still inside a zone: disabling or removing either side reports an exit at once
// (in the next call's events), and re-enabling reports a new entry.
TEST(ContactEvents, DisablingOrRemovingWhileInsideReportsExit) {
    PhysicsWorld w;
    const ColliderId zone = AddTriggerZone(w, BodyType::Static, {0, 0, 0}, {2, 2, 2}, 11);
    BodyDef bd = DefaultBodyDef();
    bd.useGravity = false;
    const BodyId ball = w.CreateBody(bd);
    ColliderDef cd = DefaultColliderDef();
    cd.shape = ShapeType::Sphere;
    cd.radius = 0.25f;
    cd.userData = 22;
    const ColliderId ballCollider = w.CreateCollider(ball, cd);

    w.StepFixed();
    EXPECT_EQ(Count(w.Events()).triggerEnter, 1);
    w.StepFixed();
    EXPECT_TRUE(w.Events().empty());  // staying inside is not news

    w.SetColliderEnabled(zone, false);
    w.StepFixed();
    ASSERT_EQ(w.Events().size(), 1u);
    EXPECT_EQ(w.Events()[0].type, ContactEventType::TriggerExit);
    w.StepFixed();
    EXPECT_TRUE(w.Events().empty());

    w.SetColliderEnabled(zone, true);
    w.StepFixed();
    EXPECT_EQ(Count(w.Events()).triggerEnter, 1);

    w.DestroyBody(ball);
    EXPECT_EQ(w.Step(0.0f), 0);  // events of removals need no step
    ASSERT_EQ(w.Events().size(), 1u);
    const ContactEvent& e = w.Events()[0];
    EXPECT_EQ(e.type, ContactEventType::TriggerExit);
    EXPECT_EQ(e.b, ballCollider);
    EXPECT_FALSE(w.IsValid(e.b));
    EXPECT_EQ(e.userDataA, 11u);
    EXPECT_EQ(e.userDataB, 22u);
}

TEST(ContactEvents, MovingTriggersMeetStaticAndKinematicThings) {
    PhysicsWorld w;
    // A kinematic trigger slid over a static post and a kinematic block: both count, once each;
    // a second trigger it crosses counts once, not once per side.
    BodyDef carrier = DefaultBodyDef();
    carrier.type = BodyType::Kinematic;
    carrier.pose.position = {-5, 0, 0};
    const BodyId sled = w.CreateBody(carrier);
    ColliderDef zone = DefaultColliderDef();
    zone.isTrigger = true;
    w.CreateCollider(sled, zone);
    AddBox(w, BodyType::Static, {0, 0, 0}, {0.5f, 0.5f, 0.5f});
    AddBox(w, BodyType::Kinematic, {2, 0, 0}, {0.5f, 0.5f, 0.5f});
    AddTriggerZone(w, BodyType::Static, {4, 0, 0}, {0.5f, 0.5f, 0.5f});
    Counts total;
    for (int s = 1; s <= 120; ++s) {
        w.SetKinematicTarget(sled, {{-5.0f + 0.1f * s, 0, 0}, Quat(1, 0, 0, 0)});
        w.StepFixed();
        const Counts c = Count(w.Events());
        total.triggerEnter += c.triggerEnter;
        total.triggerExit += c.triggerExit;
    }
    EXPECT_EQ(total.triggerEnter, 3);
    EXPECT_EQ(total.triggerExit, 3);
}

TEST(ContactEvents, LandingReportsOneCollisionWithImpactVelocity) {
    PhysicsWorld w;
    const BodyId ground = AddBox(w, BodyType::Static, {0, -0.5f, 0}, {10, 1, 10});
    const BodyId ball = AddBall(w, BodyType::Dynamic, {0, 1.5f, 0}, 0.5f);
    std::vector<ContactEvent> hits;
    for (int s = 0; s < 180; ++s) {
        w.StepFixed();
        for (const ContactEvent& e : w.Events())
            if (e.type == ContactEventType::CollisionEnter) hits.push_back(e);
    }
    ASSERT_EQ(hits.size(), 1u);
    const ContactEvent& hit = hits[0];
    EXPECT_EQ(hit.bodyA, ground);  // created first, so the lower id
    EXPECT_EQ(hit.bodyB, ball);
    // A 1-unit drop meets the ground at sqrt(2 g) = 4.43 units/s; a is the ground, so a's
    // velocity minus b's points up. The normal points from b (ball) to a (ground).
    EXPECT_NEAR(hit.relativeVelocity.y, std::sqrt(2.0f * kStandardGravity), 0.15f);
    EXPECT_NEAR(hit.normal.y, -1.0f, 1e-3f);
    EXPECT_NEAR(hit.point.y, 0.0f, 0.02f);
    EXPECT_NEAR(w.GetPose(ball).position.y, 0.5f, 0.02f);
}

TEST(ContactEvents, LayersThatDoNotCollideNeitherTouchNorReport) {
    PhysicsWorld w;
    CollisionMatrix m;
    m.SetCollide(1, 2, false);
    w.SetCollisionMatrix(m);
    AddBox(w, BodyType::Static, {0, -0.5f, 0}, {10, 1, 10}, 1.0f, 2);
    const BodyId ghost = AddBall(w, BodyType::Dynamic, {0, 1, 0}, 0.5f, 1.0f, 1);
    const BodyId solid = AddBall(w, BodyType::Dynamic, {3, 1, 0}, 0.5f, 1.0f, 3);
    int collisions = 0;
    for (int s = 0; s < 120; ++s) {
        w.StepFixed();
        collisions += Count(w.Events()).collisionEnter;
    }
    EXPECT_LT(w.GetPose(ghost).position.y, -2.0f);
    EXPECT_NEAR(w.GetPose(solid).position.y, 0.5f, 0.02f);
    EXPECT_EQ(collisions, 1);

    // Changing the matrix at run time lets the next falling ball land.
    w.SetCollisionMatrix(CollisionMatrix());
    const BodyId late = AddBall(w, BodyType::Dynamic, {-3, 1, 0}, 0.5f, 1.0f, 1);
    test::Simulate(w, 2.0f);
    EXPECT_NEAR(w.GetPose(late).position.y, 0.5f, 0.02f);
}

TEST(ContactEvents, CompoundChildrenFilterByTheirOwnLayers) {
    PhysicsWorld w;
    CollisionMatrix m;
    m.SetCollide(1, 2, false);
    w.SetCollisionMatrix(m);
    AddBox(w, BodyType::Static, {0, -0.5f, 0}, {10, 1, 10}, 1.0f, 2);
    // A body with a foot on layer 1 (passes through the floor) and a foot on layer 3 (stands).
    BodyDef bd = DefaultBodyDef();
    bd.pose.position = {0, 1, 0};
    const BodyId b = w.CreateBody(bd);
    ColliderDef foot = DefaultColliderDef();
    foot.size = {0.4f, 0.4f, 0.4f};
    foot.center = {-1, 0, 0};
    foot.layer = 1;
    const ColliderId ghostFoot = w.CreateCollider(b, foot);
    foot.center = {1, 0, 0};
    foot.layer = 3;
    const ColliderId solidFoot = w.CreateCollider(b, foot);
    std::vector<ColliderId> touched;
    for (int s = 0; s < 240; ++s) {
        w.StepFixed();
        for (const ContactEvent& e : w.Events())
            if (e.type == ContactEventType::CollisionEnter) touched.push_back(e.b);
    }
    EXPECT_NE(std::find(touched.begin(), touched.end(), solidFoot), touched.end());
    EXPECT_EQ(std::find(touched.begin(), touched.end(), ghostFoot), touched.end());
    // The solid foot rests on the floor; the ghost foot has swung down through it.
    EXPECT_LT(w.GetPose(b).position.y, 1.0f);
}

}  // namespace
}  // namespace pl
