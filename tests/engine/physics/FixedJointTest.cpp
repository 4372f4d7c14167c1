#include <gtest/gtest.h>

#include "PhysicsTestUtil.h"
#include "physics/PhysicsWorld.h"

namespace pl {
namespace {

using test::AddBox;
using test::Simulate;

// A small piece hangs from a rope; the load is fixed under it by a joint, as a rope end stuck
// onto a car is.
struct PieceAndLoad {
    PieceAndLoad() {
        BodyDef pd = DefaultBodyDef();
        pd.pose.position = {0, 1.1f, 0};
        pd.linearDamping = 1.0f;  // lets the piece come to rest once it hangs alone
        pd.angularDamping = 1.0f;
        piece = world.CreateBody(pd);
        ColliderDef cd = DefaultColliderDef();
        cd.size = {0.2f, 0.2f, 0.2f};
        world.CreateCollider(piece, cd);
        load = AddBox(world, BodyType::Dynamic, {0.3f, 0.5f, 0}, {1, 1, 1}, 10.0f);
        RopeDef rd = DefaultRopeDef();
        rd.anchorPoint = {0, 3.2f, 0};
        rd.endBody = piece;
        rd.endPoint = {0, 0.1f, 0};
        rope = world.CreateRope(rd);
        FixedJointDef jd = DefaultFixedJointDef();
        jd.bodyA = piece;
        jd.bodyB = load;
        joint = world.CreateFixedJoint(jd);
    }
    // The load's pose seen from the piece.
    Pose Relative() const {
        const Pose a = world.GetPose(piece), b = world.GetPose(load);
        const Quat inv = glm::inverse(a.rotation);
        return {inv * (b.position - a.position), inv * b.rotation};
    }

    PhysicsWorld world;
    BodyId piece, load;
    RopeId rope;
    JointId joint;
};

TEST(FixedJoint, HoldsThePieceToTheLoadAndReleasingDropsOnlyTheLoad) {
    PieceAndLoad rig;
    const Pose start = rig.Relative();
    Simulate(rig.world, 5.0f);
    const Pose held = rig.Relative();
    EXPECT_LT(glm::length(held.position - start.position), 0.01f);
    EXPECT_LT(test::AngleBetween(held.rotation, start.rotation), 0.5f);
    EXPECT_NEAR(rig.world.GetRopeDistance(rig.rope), 2.0f, 0.01f);  // taut under 11 kg

    rig.world.DestroyJoint(rig.joint);
    EXPECT_FALSE(rig.world.IsValid(rig.joint));
    Simulate(rig.world, 1.0f);
    EXPECT_LT(rig.world.GetPose(rig.load).position.y, -3.0f);
    Simulate(rig.world, 5.0f);
    const Vec3 p = rig.world.GetPose(rig.piece).position;
    // Back at rest straight below the anchor at the rope's length.
    EXPECT_NEAR(p.x, 0.0f, 0.02f);
    EXPECT_NEAR(rig.world.GetRopeDistance(rig.rope), 2.0f, 0.01f);
}

TEST(FixedJoint, DestroyingAJoinedBodyRemovesTheJoint) {
    PieceAndLoad rig;
    Simulate(rig.world, 0.5f);
    rig.world.DestroyBody(rig.load);
    EXPECT_FALSE(rig.world.IsValid(rig.joint));
    EXPECT_EQ(rig.world.JointCount(), 0u);
    Simulate(rig.world, 3.0f);
    EXPECT_NEAR(rig.world.GetRopeDistance(rig.rope), 2.0f, 0.01f);
}

TEST(FixedJoint, JointToTheWorldHoldsABodyWhereItWas) {
    PhysicsWorld w;
    BodyDef bd = DefaultBodyDef();
    bd.pose = {{1, 2, 3}, EulerToQuat({0, 45, 0})};
    const BodyId b = w.CreateBody(bd);
    ColliderDef cd = DefaultColliderDef();
    cd.center = {0.7f, 0, 0};
    w.CreateCollider(b, cd);
    FixedJointDef jd = DefaultFixedJointDef();
    jd.bodyA = b;
    w.CreateFixedJoint(jd);
    Simulate(w, 3.0f);
    EXPECT_LT(glm::length(w.GetPose(b).position - bd.pose.position), 0.01f);
    EXPECT_LT(test::AngleBetween(w.GetPose(b).rotation, bd.pose.rotation), 0.5f);
}

TEST(FixedJoint, SurvivesChangesToItsBodies) {
    // Adding a collider moves the centre of mass and switching type rebuilds the body; the
    // joint must keep holding the same relative pose through both.
    PieceAndLoad rig;
    const Pose start = rig.Relative();
    ColliderDef extra = DefaultColliderDef();
    extra.center = {0.8f, 0, 0};
    rig.world.CreateCollider(rig.load, extra);
    rig.world.SetBodyType(rig.piece, BodyType::Kinematic);
    Simulate(rig.world, 1.0f);
    rig.world.SetBodyType(rig.piece, BodyType::Dynamic);
    Simulate(rig.world, 2.0f);
    const Pose held = rig.Relative();
    EXPECT_LT(glm::length(held.position - start.position), 0.02f);
    EXPECT_LT(test::AngleBetween(held.rotation, start.rotation), 1.0f);
}

}  // namespace
}  // namespace pl
