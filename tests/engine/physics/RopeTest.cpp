#include <array>

#include <gtest/gtest.h>

#include "PhysicsTestUtil.h"
#include "physics/PhysicsWorld.h"

namespace pl {
namespace {

using test::AngleBetween;
using test::Simulate;

constexpr float kLoadMass = 10.0f;
const Vec3 kLoadSize{2.0f, 0.5f, 2.0f};

// A 10 kg box hanging level from four vertical ropes, one above each top corner.
struct FourRopeLoad {
    explicit FourRopeLoad(float ropeLength = 3.0f, bool allowSleep = true, float damping = 0.0f) {
        BodyDef bd = DefaultBodyDef();
        bd.mass = kLoadMass;
        bd.allowSleep = allowSleep;
        bd.linearDamping = damping;
        bd.angularDamping = damping;
        box = world.CreateBody(bd);
        ColliderDef cd = DefaultColliderDef();
        cd.size = kLoadSize;
        world.CreateCollider(box, cd);
        const float hx = kLoadSize.x / 2, hy = kLoadSize.y / 2, hz = kLoadSize.z / 2;
        corners = {Vec3(-hx, hy, -hz), Vec3(hx, hy, -hz), Vec3(hx, hy, hz), Vec3(-hx, hy, hz)};
        for (int i = 0; i < 4; ++i) {
            RopeDef rd = DefaultRopeDef();
            rd.anchorPoint = corners[i] + Vec3(0, ropeLength, 0);
            rd.endBody = box;
            rd.endPoint = corners[i];
            ropes[i] = world.CreateRope(rd);
        }
    }
    Vec3 Corner(int i) const {
        const Pose p = world.GetPose(box);
        return p.position + p.rotation * corners[i];
    }

    PhysicsWorld world;
    BodyId box;
    std::array<Vec3, 4> corners;
    std::array<RopeId, 4> ropes;
};

TEST(Rope, HangingLoadSettlesAndHoldsItsOrientationForAMinute) {
    for (bool allowSleep : {true, false}) {
        FourRopeLoad rig(3.0f, allowSleep, 0.5f);
        // Dropped 0.1 onto slack ropes, a little off centre, turned and tipped: it is caught,
        // rocks and turns back and forth, and comes to rest level.
        rig.world.SetPose(rig.box, {{0.05f, 0.1f, 0.0f}, EulerToQuat({1, 3, 0})});
        Simulate(rig.world, 20.0f);
        const Quat settled = rig.world.GetPose(rig.box).rotation;
        float drift = 0.0f, tilt = 0.0f, stretch = 0.0f;
        for (int s = 0; s < 60 * 60; ++s) {
            rig.world.StepFixed();
            const Quat q = rig.world.GetPose(rig.box).rotation;
            drift = std::max(drift, AngleBetween(q, settled));
            tilt = std::max(tilt, AngleBetween(q, Quat(1, 0, 0, 0)));
            for (RopeId r : rig.ropes) stretch = std::max(stretch, rig.world.GetRopeDistance(r) - 3.0f);
        }
        EXPECT_LT(drift, 0.1f) << "allowSleep " << allowSleep;
        EXPECT_LT(tilt, 0.1f) << "allowSleep " << allowSleep;
        EXPECT_LT(stretch, 0.005f) << "allowSleep " << allowSleep;  // stiff: 10 kg barely stretches it
    }
}

// All four ropes meet at one point above the box; the left pair is shorter than the right pair.
// Hung from one point, the box turns until its centre of mass is straight below that point.
// In the box frame the point P solves |P - corner| = rope length for each corner:
//   left corners (-w/2, h/2, +-d/2), right corners (w/2, h/2, +-d/2)
//   px = (Ll^2 - Lr^2) / (2 w),  py = h/2 + sqrt(Ll^2 - (px + w/2)^2 - (d/2)^2)
// so the box turns about z by atan(px / py) (negative: the long-rope side goes down).
TEST(Rope, UnequalRopesTiltTheLoadAsStaticsPredict) {
    const float w = 2.0f, h = 0.5f, d = 1.0f, Ll = 2.6f, Lr = 2.9f;
    const float px = (Ll * Ll - Lr * Lr) / (2 * w);
    const float py = h / 2 + std::sqrt(Ll * Ll - (px + w / 2) * (px + w / 2) - (d / 2) * (d / 2));
    const float expectedDeg = std::atan(px / py) * test::kDegPerRad;  // about -8.6 degrees

    PhysicsWorld world;
    const Vec3 apex(0, 3, 0);
    BodyDef bd = DefaultBodyDef();
    bd.mass = kLoadMass;
    bd.linearDamping = 0.5f;
    bd.angularDamping = 0.5f;
    // Start level, with the short ropes just taut.
    bd.pose.position = {0, apex.y - h / 2 - std::sqrt(Ll * Ll - (w / 2) * (w / 2) - (d / 2) * (d / 2)), 0};
    const BodyId box = world.CreateBody(bd);
    ColliderDef cd = DefaultColliderDef();
    cd.size = {w, h, d};
    world.CreateCollider(box, cd);
    for (const Vec3 corner : {Vec3(-w / 2, h / 2, -d / 2), Vec3(-w / 2, h / 2, d / 2), Vec3(w / 2, h / 2, -d / 2),
                              Vec3(w / 2, h / 2, d / 2)}) {
        RopeDef rd = DefaultRopeDef();
        rd.anchorPoint = apex;
        rd.endBody = box;
        rd.endPoint = corner;
        rd.restLength = corner.x < 0 ? Ll : Lr;
        world.CreateRope(rd);
    }
    Simulate(world, 30.0f);
    const Quat q = world.GetPose(box).rotation;
    const Vec3 right = q * Vec3(1, 0, 0);
    const float tiltDeg = std::atan2(right.y, right.x) * test::kDegPerRad;
    EXPECT_NEAR(tiltDeg, expectedDeg, 0.5f);
    const Vec3 com = world.GetCenterOfMass(box);
    EXPECT_LT(glm::length(Vec2(com.x - apex.x, com.z - apex.z)), 0.01f);
}

TEST(Rope, ShorteningARopeRaisesItsCornerByTheSameAmount) {
    FourRopeLoad rig(3.0f, true, 1.0f);
    PhysicsWorld& w = rig.world;
    Simulate(w, 1.0f);
    const float before = rig.Corner(0).y;

    // 0.8 units per second for one second, as a held option handle does. Each new rest
    // length is in force from the very next step.
    float length = 3.0f;
    for (int s = 0; s < 60; ++s) {
        length -= 0.8f / 60.0f;
        w.SetRopeRestLength(rig.ropes[0], length);
        EXPECT_FLOAT_EQ(w.GetRopeRestLength(rig.ropes[0]), length);
        w.StepFixed();
        EXPECT_NEAR(w.GetRopeDistance(rig.ropes[0]), length, 0.01f) << "step " << s;
    }
    Simulate(w, 5.0f);
    EXPECT_NEAR(w.GetRopeDistance(rig.ropes[0]), 2.2f, 0.005f);
    EXPECT_NEAR(rig.Corner(0).y - before, 0.8f, 0.05f);
}

TEST(Rope, HeldBodyIsNotPulledUntilLetGo) {
    PhysicsWorld w;
    BodyDef bd = DefaultBodyDef();
    bd.useGravity = false;
    bd.kinematicForRope = true;
    const BodyId end = w.CreateBody(bd);
    w.CreateCollider(end, DefaultColliderDef());
    RopeDef rd = DefaultRopeDef();
    rd.anchorPoint = {0, 3, 0};
    rd.endBody = end;
    const RopeId rope = w.CreateRope(rd);
    EXPECT_FLOAT_EQ(w.GetRopeRestLength(rope), 3.0f);  // taken from the pose

    for (int s = 1; s <= 60; ++s) {
        w.SetRopeRestLength(rope, 3.0f - 2.0f * s / 60.0f);
        w.StepFixed();
    }
    EXPECT_LT(glm::length(w.GetPose(end).position), 1e-5f);
    EXPECT_EQ(w.GetRopePoints(rope).back(), w.GetPose(end).position);

    // Let go, it is reeled in at no more than the rope's pull speed and ends inside its reach
    // (a rope cannot brake what it has set moving, so it may coast on past the anchor).
    w.SetKinematicForRope(end, false);
    float fastest = 0.0f;
    for (int s = 0; s < 120; ++s) {
        w.StepFixed();
        fastest = std::max(fastest, glm::length(w.GetLinearVelocity(end)));
    }
    EXPECT_GT(w.GetPose(end).position.y, 2.0f - 0.01f);
    EXPECT_LT(w.GetRopeDistance(rope), 1.0f + 0.01f);
    EXPECT_LT(fastest, kDefaultRopeMaxPullSpeed + 0.01f);
}

TEST(Rope, HeldKinematicEndDraggedAwayDoesNotMoveTheOtherEnd) {
    // A load hangs from a rope whose top end is a held, kinematic handle: dragging the handle
    // sideways while the rope is lengthened to match must not swing the load.
    PhysicsWorld w;
    BodyDef hd = DefaultBodyDef();
    hd.type = BodyType::Kinematic;
    hd.pose.position = {0, 3, 0};
    hd.kinematicForRope = true;
    const BodyId handle = w.CreateBody(hd);
    BodyDef ld = DefaultBodyDef();
    ld.useGravity = false;
    const BodyId load = w.CreateBody(ld);
    w.CreateCollider(load, DefaultColliderDef());
    RopeDef rd = DefaultRopeDef();
    rd.anchorBody = handle;
    rd.endBody = load;
    const RopeId rope = w.CreateRope(rd);
    for (int s = 1; s <= 60; ++s) {
        const Vec3 p(0.05f * s, 3, 0);
        w.SetKinematicTarget(handle, {p, Quat(1, 0, 0, 0)});
        w.SetRopeRestLength(rope, glm::length(p));
        w.StepFixed();
    }
    EXPECT_LT(glm::length(w.GetPose(load).position), 1e-3f);
}

TEST(Rope, ShortenedFarBelowReachStaysFiniteAndBounded) {
    FourRopeLoad rig;
    PhysicsWorld& w = rig.world;
    Simulate(w, 0.5f);
    w.SetRopeRestLength(rig.ropes[0], 0.05f);
    w.SetRopeRestLength(rig.ropes[2], 0.05f);
    float fastest = 0.0f, spin = 0.0f;
    for (int s = 0; s < 600; ++s) {
        w.StepFixed();
        const Pose p = w.GetPose(rig.box);
        ASSERT_TRUE(test::Finite(p.position)) << "step " << s;
        ASSERT_TRUE(std::isfinite(p.rotation.w)) << "step " << s;
        fastest = std::max(fastest, glm::length(w.GetLinearVelocity(rig.box)));
        spin = std::max(spin, glm::length(w.GetAngularVelocity(rig.box)));
        ASSERT_LT(glm::length(p.position), 5.0f) << "step " << s;
    }
    EXPECT_LT(fastest, 2.0f * kDefaultRopeMaxPullSpeed);
    EXPECT_LT(spin, 20.0f);
}

TEST(Rope, SlackRopeCatchesAFallingLoadWithoutStretchOrBounce) {
    PhysicsWorld w;
    BodyDef bd = DefaultBodyDef();
    bd.pose.position = {0, 2.5f, 0};
    const BodyId ball = w.CreateBody(bd);
    w.CreateCollider(ball, DefaultColliderDef());
    RopeDef rd = DefaultRopeDef();
    rd.anchorPoint = {0, 3, 0};
    rd.endBody = ball;
    rd.restLength = 2.0f;
    const RopeId rope = w.CreateRope(rd);
    float longest = 0.0f, lowest = 10.0f;
    int taut = -1;
    for (int s = 0; s < 180; ++s) {
        w.StepFixed();
        longest = std::max(longest, w.GetRopeDistance(rope));
        lowest = std::min(lowest, w.GetPose(ball).position.y);
        if (taut < 0 && w.GetRopeDistance(rope) > 1.99f) taut = s;
    }
    EXPECT_LT(longest, 2.0f + 0.005f);
    EXPECT_GT(lowest, 1.0f - 0.005f);
    ASSERT_GT(taut, 0);
    EXPECT_NEAR(w.GetPose(ball).position.y, 1.0f, 0.005f);
    EXPECT_LT(glm::length(w.GetLinearVelocity(ball)), 0.05f);  // caught, not bounced
}

TEST(Rope, RopeNeverPushes) {
    PhysicsWorld w;
    test::AddBox(w, BodyType::Static, {0, -0.5f, 0}, {10, 1, 10});
    const BodyId ball = test::AddBall(w, BodyType::Dynamic, {0, 0.5f, 0}, 0.5f);
    RopeDef rd = DefaultRopeDef();
    rd.anchorPoint = {0, 1, 0};
    rd.endBody = ball;
    rd.restLength = 3.0f;
    w.CreateRope(rd);
    Simulate(w, 2.0f);
    EXPECT_NEAR(w.GetPose(ball).position.y, 0.5f, 0.01f);
    EXPECT_NEAR(w.GetPose(ball).position.x, 0.0f, 1e-4f);
}

TEST(Rope, ChainSagsWhenSlackAndCanLieOverColliders) {
    PhysicsWorld w;
    const BodyId block = test::AddBox(w, BodyType::Static, {0, 1, 0}, {1, 1, 1});
    RopeDef rd = DefaultRopeDef();
    rd.anchorPoint = {-1, 2, 0};
    rd.endPoint = {1, 2, 0};  // no end body: a world point
    rd.restLength = 4.0f;
    rd.collide = true;
    const RopeId rope = w.CreateRope(rd);
    Simulate(w, 5.0f);
    const std::vector<Vec3>& pts = w.GetRopePoints(rope);
    EXPECT_EQ(pts.front(), Vec3(-1, 2, 0));
    EXPECT_EQ(pts.back(), Vec3(1, 2, 0));
    for (const Vec3& p : pts) {
        if (std::abs(p.x) < 0.4f) {
            EXPECT_GT(p.y, 1.5f + rd.radius - 0.02f) << p.x;
        }
    }

    // Without collision, or with the block opted out, the chain hangs through it.
    w.SetColliderRopeCollision(w.GetBodyColliders(block).front(), false);
    Simulate(w, 5.0f);
    float lowest = 10.0f;
    for (const Vec3& p : w.GetRopePoints(rope)) lowest = std::min(lowest, p.y);
    EXPECT_LT(lowest, 1.0f);
}

TEST(Rope, DestroyingTheRopeLetsTheLoadFall) {
    FourRopeLoad rig;
    Simulate(rig.world, 0.5f);
    for (RopeId r : rig.ropes) rig.world.DestroyRope(r);
    EXPECT_EQ(rig.world.RopeCount(), 0u);
    Simulate(rig.world, 1.0f);
    EXPECT_LT(rig.world.GetPose(rig.box).position.y, -4.0f);
}

}  // namespace
}  // namespace pl
