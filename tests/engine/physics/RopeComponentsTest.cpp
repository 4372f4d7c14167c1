#include <gtest/gtest.h>

#include "PhysicsComponentTestUtil.h"
#include "physics/FixedJoint.h"
#include "physics/PhysicsRope.h"
#include "physics/RopeBodyLink.h"
#include "physics/RopeCollider.h"
#include "physics/RopeCursor.h"

namespace pl::test {
namespace {

// A sucker on a rope from a fixed hook, the way a level scene lays one out.
constexpr const char* kRopeScene = R"(
objects:
  - name: Hook
    position: [0, 4, 0]
  - name: Sucker
    position: [0, 1, 0]
    components:
      - Rigidbody: {mass: 1, drag: 2, angularDrag: 2}
      - SphereCollider: {radius: 0.2}
      - RopeBodyLink: {kinematicForRope: false}
  - name: Rope
    components:
      - PhysicsRope: {hangingPoint: "@Hook", end: "@Sucker", particleCount: 12}
      - RopeCursor: {}
)";

TEST_F(PhysicsComponentTest, CursorSetsTheRestLengthFromTheNextStep) {
    ASSERT_EQ(w.LoadSceneFromText(kRopeScene, "rope.yaml", "Rope"), std::nullopt);
    auto* cursor = w.Find("Rope")->GetComponent<RopeCursor>();
    auto* rope = w.Find("Rope")->GetComponent<PhysicsRope>();
    Transform& sucker = w.Find("Sucker")->transform();
    EXPECT_FLOAT_EQ(cursor->restLength(), 3.0f);  // the distance when it took hold
    Seconds(1.0f);
    EXPECT_NEAR(sucker.position().y, 1.0f, 0.01f);

    cursor->SetRestLength(2.5f);
    EXPECT_FLOAT_EQ(cursor->restLength(), 2.5f);
    Seconds(2.0f);
    EXPECT_NEAR(sucker.position().y, 1.5f, 0.01f);
    EXPECT_NEAR(rope->distance(), 2.5f, 0.01f);
    ASSERT_EQ(rope->points().size(), 12u);
    EXPECT_EQ(rope->points().front(), Vec3(0, 4, 0));
    EXPECT_EQ(rope->points().back(), sucker.position());
}

TEST_F(PhysicsComponentTest, HeldEndIsNotPulledAndTheRopeFollowsAMovingHook) {
    ASSERT_EQ(w.LoadSceneFromText(kRopeScene, "rope.yaml", "Rope"), std::nullopt);
    GameObject* sucker = w.Find("Sucker");
    auto* link = sucker->GetComponent<RopeBodyLink>();
    auto* rb = sucker->GetComponent<Rigidbody>();
    rb->SetIsKinematic(true);
    link->SetKinematicForRope(true);
    w.Find("Rope")->GetComponent<RopeCursor>()->SetRestLength(1.0f);
    Seconds(1.0f);
    EXPECT_EQ(sucker->transform().position(), Vec3(0, 1, 0));

    // Let go: the rope reels the end in. Removing the link has the same effect as clearing it.
    rb->SetIsKinematic(false);
    w.Destroy(link);
    w.EndFrame();
    Seconds(3.0f);
    EXPECT_LT(w.Find("Rope")->GetComponent<PhysicsRope>()->distance(), 1.0f + 0.01f);

    // A hook without a body is a world point that follows its transform.
    w.Find("Hook")->transform().SetPosition({2, 4, 0});
    Seconds(4.0f);
    EXPECT_NEAR(sucker->transform().position().x, 2.0f, 0.05f);
    EXPECT_NEAR(sucker->transform().position().y, 3.0f, 0.05f);
}

TEST_F(PhysicsComponentTest, RopeCollidersOptObjectsIntoRopeCollision) {
    ASSERT_EQ(w.LoadSceneFromText(R"(
objects:
  - name: Left
    position: [-1, 2, 0]
  - name: Right
    position: [1, 2, 0]
  - name: Block
    position: [0, 1, 0]
    components:
      - BoxCollider: {}
      - RopeCollider: {}
  - name: Rope
    components:
      - PhysicsRope: {hangingPoint: "@Left", end: "@Right", restLength: 4, collide: true}
)", "c.yaml", "C"), std::nullopt);
    // The lowest particle above the block (|x| < 0.4); the slack may hang down beside it.
    auto lowestOverBlock = [&] {
        float y = 10.0f;
        for (const Vec3& p : w.Find("Rope")->GetComponent<PhysicsRope>()->points())
            if (std::abs(p.x) < 0.4f) y = std::min(y, p.y);
        return y;
    };
    Seconds(3.0f);
    EXPECT_GT(lowestOverBlock(), 1.5f);  // it lies on the block's top
    w.Find("Block")->GetComponent<RopeCollider>()->SetEnabled(false);
    Seconds(3.0f);
    EXPECT_LT(lowestOverBlock(), 1.0f);  // without it the chain sags through the block
}

TEST_F(PhysicsComponentTest, FixedJointHoldsFromTheNextStepUntilRemoved) {
    GameObject* hook = Box("Hook", {0, 3, 0}, {0.2f, 0.2f, 0.2f}, true);
    hook->GetComponent<Rigidbody>()->SetIsKinematic(true);
    GameObject* load = Box("Load", {0, 2, 0}, {1, 1, 1}, true);
    load->GetComponent<Rigidbody>()->SetMass(10.0f);
    auto* joint = load->AddComponent<FixedJoint>();
    joint->SetConnectedBody(hook->GetComponent<Rigidbody>());  // set after adding, as game code does
    EXPECT_FALSE(joint->id());
    Seconds(2.0f);
    EXPECT_TRUE(joint->id());
    EXPECT_NEAR(load->transform().position().y, 2.0f, 0.01f);

    // Swinging the hook round carries the load with it.
    for (int s = 1; s <= 60; ++s) {
        hook->transform().SetPosition({s / 60.0f, 3, 0});
        Step();
    }
    EXPECT_NEAR(load->transform().position().x, 1.0f, 0.02f);

    w.Destroy(joint);
    w.EndFrame();
    Seconds(1.0f);
    EXPECT_LT(load->transform().position().y, -2.0f);
}

}  // namespace
}  // namespace pl::test
