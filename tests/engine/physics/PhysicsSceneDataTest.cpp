#include <gtest/gtest.h>

#include "PhysicsComponentTestUtil.h"
#include "physics/CapsuleCollider.h"
#include "physics/FixedJoint.h"
#include "physics/MeshCollider.h"

namespace pl::test {
namespace {

// Every field a level designer sets on the physics components, by its data name.
constexpr const char* kScene = R"(
objects:
  - name: Car
    position: [0, 2, 0]
    components:
      - Rigidbody: {mass: 10, drag: 0.5, angularDrag: 1, useGravity: false, isKinematic: false,
                    velocity: [1, 0, 0], angularVelocity: [0, 2, 0]}
      - BoxCollider: {center: [0, 0.5, 0], size: [2, 1, 4]}
      - CapsuleCollider: {center: [1, 0, 0], radius: 0.3, height: 1.5, direction: 2, isTrigger: true}
      - SphereCollider: {radius: 0.4, enabled: false}
  - name: Piece
    position: [0, 3, 0]
    components:
      - Rigidbody: {isKinematic: true}
      - MeshCollider: {points: [[0, 0, 0], [1, 0, 0], [0, 1, 0], [0, 0, 1]]}
      - FixedJoint: {connectedBody: "@Car:Rigidbody"}
)";

TEST_F(PhysicsComponentTest, SceneDataSetsEveryFieldByName) {
    ASSERT_EQ(w.LoadSceneFromText(kScene, "fields.yaml", "Fields"), std::nullopt);
    GameObject* car = w.Find("Car");
    auto* rb = car->GetComponent<Rigidbody>();
    EXPECT_FLOAT_EQ(rb->mass(), 10.0f);
    EXPECT_FLOAT_EQ(rb->drag(), 0.5f);
    EXPECT_FLOAT_EQ(rb->angularDrag(), 1.0f);
    EXPECT_FALSE(rb->useGravity());
    EXPECT_FALSE(rb->isKinematic());
    EXPECT_EQ(rb->velocity(), Vec3(1, 0, 0));
    EXPECT_EQ(rb->angularVelocity(), Vec3(0, 2, 0));
    auto* box = car->GetComponent<BoxCollider>();
    EXPECT_EQ(box->center(), Vec3(0, 0.5f, 0));
    EXPECT_EQ(box->size(), Vec3(2, 1, 4));
    auto* capsule = car->GetComponent<CapsuleCollider>();
    EXPECT_FLOAT_EQ(capsule->radius(), 0.3f);
    EXPECT_FLOAT_EQ(capsule->height(), 1.5f);
    EXPECT_EQ(capsule->direction(), 2);
    EXPECT_TRUE(capsule->isTrigger());
    auto* sphere = car->GetComponent<SphereCollider>();
    EXPECT_FLOAT_EQ(sphere->radius(), 0.4f);
    EXPECT_FALSE(sphere->enabled());
    EXPECT_FALSE(sphere->id());  // a disabled collider is not in the world
    EXPECT_TRUE(box->id());
    EXPECT_TRUE(capsule->id());

    GameObject* piece = w.Find("Piece");
    EXPECT_TRUE(piece->GetComponent<Rigidbody>()->isKinematic());
    EXPECT_EQ(piece->GetComponent<MeshCollider>()->points().size(), 4u);
    EXPECT_EQ(piece->GetComponent<FixedJoint>()->connectedBody(), rb);

    // Velocities and drag act from the first step; the joint holds the car to the kinematic
    // piece, so the car stays where it was put.
    Step();
    EXPECT_TRUE(piece->GetComponent<FixedJoint>()->id());
    Seconds(1.0f);
    EXPECT_NEAR(car->transform().position().x, 0.0f, 0.02f);
}

TEST_F(PhysicsComponentTest, SceneDataDrivesMotion) {
    ASSERT_EQ(w.LoadSceneFromText(R"(
objects:
  - name: Puck
    components:
      - Rigidbody: {useGravity: false, drag: 1, velocity: [2, 0, 0]}
      - SphereCollider: {}
)", "puck.yaml", "Puck"), std::nullopt);
    Seconds(1.0f);
    // Drag 1 per second: v(t) = 2 e^-t, so x(1) = 2 (1 - e^-1) = 1.264 (the steps add a little).
    EXPECT_NEAR(w.Find("Puck")->transform().position().x, 2.0f * (1.0f - std::exp(-1.0f)), 0.02f);
}

}  // namespace
}  // namespace pl::test
