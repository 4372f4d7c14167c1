/*
 * Drops or throws a dynamic ball at static boxes, simulates for a fixed time and checks where its
 * centre ends up. The tests build their own PhysicsWorld, so no state passes between them.
 * Expected positions come from plane geometry: a resting centre lies one radius from the face,
 * give or take 0.01.
 */
#include <gtest/gtest.h>

#include "PhysicsTestUtil.h"
#include "physics/PhysicsWorld.h"

namespace pl {
namespace {

using test::AddBall;
using test::Simulate;

TEST(SphereBox, BallSlidingDownASlopeKeepsItsRadiusFromTheFace) {
    PhysicsWorld w;
    BodyDef slope = DefaultBodyDef();
    slope.type = BodyType::Static;
    slope.pose.rotation = EulerToQuat({0, 0, 30});
    const BodyId s = w.CreateBody(slope);
    ColliderDef cd = DefaultColliderDef();
    cd.size = {20, 1, 20};
    w.CreateCollider(s, cd);
    const BodyId ball = AddBall(w, BodyType::Dynamic, {0, 2, 0}, 0.5f);
    Simulate(w, 1.0f);
    // The top face is the plane n.x = 0.5 with n the box's up axis.
    const Vec3 n = slope.pose.rotation * Vec3(0, 1, 0);
    for (int i = 0; i < 30; ++i) {
        w.StepFixed();
        // The dot product is the centre's height along n; less 0.5 for the face, it must equal the
        // 0.5 radius.
        EXPECT_NEAR(glm::dot(w.GetPose(ball).position, n) - 0.5f, 0.5f, 0.01f);
    }
    EXPECT_LT(w.GetPose(ball).position.x, -0.5f);  // it went downhill
}

TEST(SphereBox, CentreInsideTheBoxLeavesThroughTheNearestFace) {
    struct Case {
        Vec3 start;
        Vec3 exitAxis;
    };
    // With half extents of 1, the first start is 0.4 from the +x face but 0.9 from +y, so +x is
    // the expected exit.
    const Case cases[] = {
        {{0.6f, 0.1f, 0.0f}, {1, 0, 0}},
        {{0.0f, -0.7f, 0.2f}, {0, -1, 0}},
        {{0.1f, 0.0f, 0.8f}, {0, 0, 1}},
    };
    for (const Case& c : cases) {
        PhysicsWorld w;
        test::AddBox(w, BodyType::Static, {0, 0, 0}, {2, 2, 2});
        const BodyId ball = AddBall(w, BodyType::Dynamic, c.start, 0.25f);
        // Gravity would add drift along y and spoil the check on sideways movement.
        w.SetUseGravity(ball, false);
        Simulate(w, 1.0f);
        const Vec3 p = w.GetPose(ball).position;
        // Fully out means face plus radius, 1 + 0.25.
        EXPECT_GT(glm::dot(p, c.exitAxis), 1.25f - 0.01f) << c.start.x << "," << c.start.y << "," << c.start.z;
        // Only along the exit axis.
        const Vec3 across = c.start - c.exitAxis * glm::dot(c.start, c.exitAxis);
        EXPECT_LT(glm::length((p - c.exitAxis * glm::dot(p, c.exitAxis)) - across), 0.01f);
    }
}

TEST(SphereBox, BallRestsOnABoxInsideACompound) {
    PhysicsWorld w;
    BodyDef bd = DefaultBodyDef();
    bd.type = BodyType::Static;
    const BodyId bin = w.CreateBody(bd);
    ColliderDef floor = DefaultColliderDef();
    floor.size = {4, 0.2f, 4};
    // Half the 0.2 thickness below zero puts the floor's top at y = 0, so the ball rests at y =
    // 0.25.
    floor.center = {0, -0.1f, 0};
    w.CreateCollider(bin, floor);
    ColliderDef wall = DefaultColliderDef();
    wall.size = {0.2f, 2, 4};
    wall.center = {1, 1, 0};
    w.CreateCollider(bin, wall);
    const BodyId ball = AddBall(w, BodyType::Dynamic, {0.5f, 1, 0}, 0.25f);
    w.SetLinearVelocity(ball, {2, 0, 0});  // thrown at the wall
    Simulate(w, 3.0f);
    const Vec3 p = w.GetPose(ball).position;
    EXPECT_NEAR(p.y, 0.25f, 0.01f);
    // The wall's inner face is at x = 0.9, so the centre must stay below 0.65 plus tolerance.
    EXPECT_LT(p.x, 1.0f - 0.1f - 0.25f + 0.01f);  // kept inside by the wall
}

}  // namespace
}  // namespace pl
