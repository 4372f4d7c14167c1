/*
 * Runs physics through its components: game objects get rigid bodies and colliders, the fixture
 * steps the system, and the results are read back from transforms, velocities and rays. Data flows
 * both ways, since a step takes in transforms that code has moved and writes simulated poses back
 * to dynamic objects. The tests therefore step between moving or relayering an object and casting
 * a ray at it, while changes to a collider's own fields show in the next ray at once.
 */
#include <gtest/gtest.h>

#include "PhysicsComponentTestUtil.h"
#include "physics/MeshCollider.h"
#include "scene/Resources.h"

namespace pl::test {
namespace {

constexpr float kG = kStandardGravity;
constexpr float kH = kFixedStep;

// Each step adds g*h to the speed and then moves by speed*h, so step k falls k*g*h*h and the total
// is g*h*h*(1 + 2 + ... + steps). One step gives g*h*h, and 30 steps give 465 times that.
float FallAfter(int steps) { return kG * kH * kH * steps * (steps + 1) / 2.0f; }

TEST_F(PhysicsComponentTest, DynamicBodyFallsAndWritesItsTransform) {
    GameObject* box = Box("Box", {0, 5, 0}, {1, 1, 1}, true);
    Step(30);
    EXPECT_NEAR(box->transform().position().y, 5.0f - FallAfter(30), 1e-3f);
    auto* rb = box->GetComponent<Rigidbody>();
    EXPECT_NEAR(rb->velocity().y, -kG * kH * 30, 1e-3f);
    // Exact equality holds here because body and transform must show the same pose after a step,
    // not two separately rounded ones.
    EXPECT_EQ(rb->position(), box->transform().position());
}

TEST_F(PhysicsComponentTest, KinematicBodyFollowsItsTransformAndCarriesALoad) {
    GameObject* lift = Box("Lift", {0, 0, 0}, {4, 0.2f, 4}, true);
    lift->GetComponent<Rigidbody>()->SetIsKinematic(true);
    // The lift's top is at 0.1 and the load's half height is 0.25, so contact is at 0.35. The load
    // starts 0.01 above that and needs the half second to settle before the gap is measured.
    GameObject* load = Box("Load", {0, 0.36f, 0}, {0.5f, 0.5f, 0.5f}, true);
    Seconds(0.5f);
    const float gap = load->transform().position().y - lift->transform().position().y;
    for (int s = 1; s <= 60; ++s) {
        lift->transform().SetPosition({0, s / 60.0f, 0});  // as a tween would, every step
        Step();
    }
    EXPECT_NEAR(lift->GetComponent<Rigidbody>()->position().y, 1.0f, 1e-5f);
    EXPECT_NEAR(load->transform().position().y - 1.0f, gap, 0.02f);
}

TEST_F(PhysicsComponentTest, TransformsMovedByCodeCarryTheirBodies) {
    GameObject* ball = Ball("Ball", {0, 5, 0});
    Step(10);
    const Vec3 v = ball->GetComponent<Rigidbody>()->velocity();
    ball->transform().SetPosition({3, 5, 0});
    Step();
    // A jump: the body starts from the new place and keeps its speed.
    EXPECT_NEAR(ball->transform().position().x, 3.0f, 1e-5f);
    // The velocity from before the jump must survive it: the step adds gravity to v.y first and
    // then moves by the new speed, starting from y 5. A body restarted from rest would end up
    // higher.
    EXPECT_NEAR(ball->transform().position().y, 5.0f + (v.y - kG * kH) * kH, 1e-4f);

    // A static collider moved by code moves too: a ray finds it at its new place.
    GameObject* wall = Box("Wall", {0, 0, 5}, {1, 1, 1}, false);
    wall->transform().SetPosition({0, 0, 9});
    Step();
    // The near face of the unit cube now lies at 9 - 0.5 = 8.5. A collider left at its old place
    // would answer 4.5.
    const auto hit = physics.Raycast({{0, 0, 0}, {0, 0, 1}});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->transform, &wall->transform());
    EXPECT_NEAR(hit->distance, 8.5f, 1e-3f);
}

TEST_F(PhysicsComponentTest, ReparentedDynamicObjectKeepsItsWorldPose) {
    GameObject* holder = Object("Holder", {5, 1, -2});
    holder->transform().SetLocalEulerAngles({0, 90, 0});
    holder->transform().SetLocalScale({2, 2, 2});
    GameObject* ball = Ball("Ball", {0, 5, 0});
    Step(10);
    const Vec3 before = ball->transform().position();
    const float vy = ball->GetComponent<Rigidbody>()->velocity().y;
    // The holder is moved, turned and scaled, so the ball's local values all have to change to
    // keep its world pose. If the step mistook that for a move made by code, or read local values
    // as world ones, x and z would shift.
    ball->transform().SetParent(&holder->transform(), true);
    Step();
    const Vec3 after = ball->transform().position();
    EXPECT_NEAR(after.x, before.x, 1e-4f);
    EXPECT_NEAR(after.z, before.z, 1e-4f);
    EXPECT_NEAR(after.y, before.y + (vy - kG * kH) * kH, 1e-4f);
}

TEST_F(PhysicsComponentTest, ChildCollidersRideTheBodyAndTurnStaticWhenItGoes) {
    GameObject* cart = Object("Cart", {0, 4, 0});
    auto* rb = cart->AddComponent<Rigidbody>();
    GameObject* wheel = Object("Wheel", {2, 4, 0}, &cart->transform());
    wheel->AddComponent<SphereCollider>()->SetRadius(0.5f);
    EXPECT_EQ(wheel->GetComponent<SphereCollider>()->attachedRigidbody(), rb);
    EXPECT_NEAR(rb->worldCenterOfMass().x, 2.0f, 1e-4f);  // all of its volume is the wheel

    // A ray at the wheel reports the body's transform, as the thing that was hit.
    auto hit = physics.Raycast({{2, 4, -5}, {0, 0, 1}});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider, wheel->GetComponent<SphereCollider>());
    EXPECT_EQ(hit->rigidbody, rb);
    EXPECT_EQ(hit->transform, &cart->transform());

    Step(20);
    EXPECT_LT(cart->transform().position().y, 4.0f);
    w.Destroy(rb);
    // The frame is ended before the pose is sampled, so the wheel has already lost its body and
    // `stopped` is the place it must keep as a static collider.
    w.EndFrame();
    const Vec3 stopped = wheel->transform().position();
    Step(20);
    EXPECT_EQ(wheel->transform().position(), stopped);
    EXPECT_EQ(wheel->GetComponent<SphereCollider>()->attachedRigidbody(), nullptr);
    // The cart fell during the first 20 steps, so the ray is aimed at the place where the wheel
    // stopped. With no body left to answer for it, the hit now names the wheel's own transform.
    hit = physics.Raycast({{stopped.x, stopped.y, -5}, {0, 0, 1}});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->transform, &wheel->transform());
    EXPECT_EQ(hit->rigidbody, nullptr);

    // A rigid body added at run time takes the collider back.
    auto* again = wheel->AddComponent<Rigidbody>();
    EXPECT_EQ(wheel->GetComponent<SphereCollider>()->attachedRigidbody(), again);
    Step(5);
    EXPECT_LT(wheel->transform().position().y, stopped.y);
}

TEST_F(PhysicsComponentTest, ShapesScaleWithTheirObjectAndFollowFieldChanges) {
    GameObject* box = Box("Box", {0, 0, 5}, {1, 1, 1}, false);
    box->transform().SetLocalScale({1, 1, 3});
    Step();
    // The depth is 1 * 3 = 3, so the near face is at 5 - 1.5 = 3.5. Size 2 then gives depth 6 and
    // a face at 5 - 3 = 2, and the centre offset 0.5 * 3 = 1.5 pushes that face back to 3.5.
    EXPECT_NEAR(physics.Raycast({{0, 0, 0}, {0, 0, 1}})->distance, 3.5f, 1e-3f);
    box->GetComponent<BoxCollider>()->SetSize({1, 1, 2});
    EXPECT_NEAR(physics.Raycast({{0, 0, 0}, {0, 0, 1}})->distance, 2.0f, 1e-3f);
    box->GetComponent<BoxCollider>()->SetCenter({0, 0, 0.5f});  // scaled with the object too
    EXPECT_NEAR(physics.Raycast({{0, 0, 0}, {0, 0, 1}})->distance, 3.5f, 1e-3f);

    GameObject* ball = Object("Ball", {0, 3, 5});
    ball->transform().SetLocalScale({0.5f, 2, 1});  // a sphere takes the largest scale
    ball->AddComponent<SphereCollider>()->SetRadius(0.5f);
    // The largest scale, 2, turns radius 0.5 into 1, so the ray meets the sphere at 5 - 1 = 4.
    EXPECT_NEAR(physics.Raycast({{0, 3, 0}, {0, 0, 1}})->distance, 4.0f, 1e-3f);

    GameObject* hull = Object("Hull", {0, -3, 5});
    hull->AddComponent<MeshCollider>()->SetPoints({{-1, -1, -1}, {1, -1, -1}, {0, 1, -1}, {0, 0, 1}});
    // The ray runs through the inside of the hull's flat triangle at local z -1, which is world z
    // 4. The tolerance is wider than for the box and the sphere.
    EXPECT_NEAR(physics.Raycast({{0, -3, 0}, {0, 0, 1}})->distance, 4.0f, 0.02f);
}

TEST_F(PhysicsComponentTest, RaycastMaskUsesObjectLayers) {
    Layers::SetName(8, "Sucker");
    Layers::SetName(10, "Bg");
    GameObject* sucker = Box("Sucker", {0, 0, 3}, {1, 1, 1}, false);
    sucker->SetLayer(8);
    GameObject* bg = Box("Bg", {0, 0, 6}, {10, 10, 1}, false);
    bg->SetLayer(10);
    Step();  // the system reads layer changes at the step
    EXPECT_EQ(physics.Raycast({{0, 0, 0}, {0, 0, 1}}, 100.0f, Layers::GetMask({"Sucker"}))->transform, &sucker->transform());
    EXPECT_EQ(physics.Raycast({{0, 0, 0}, {0, 0, 1}}, 100.0f, Layers::GetMask({"Bg"}))->transform, &bg->transform());
    // No object is on layer 9, so a ray with only that bit set passes through both boxes.
    EXPECT_FALSE(physics.Raycast({{0, 0, 0}, {0, 0, 1}}, 100.0f, 1u << 9));
    // Disabling takes effect without a step: the next unmasked ray goes past the nearer box and
    // reaches the background.
    sucker->GetComponent<BoxCollider>()->SetEnabled(false);
    EXPECT_EQ(physics.Raycast({{0, 0, 0}, {0, 0, 1}})->transform, &bg->transform());
}

TEST_F(PhysicsComponentTest, SwitchingKinematicKeepsThePoseAndAppliesAMoveMadeJustBefore) {
    GameObject* end = Ball("End", {0, 5, 0});
    auto* rb = end->GetComponent<Rigidbody>();
    rb->SetIsKinematic(true);
    Step(30);
    EXPECT_EQ(end->transform().position(), Vec3(0, 5, 0));
    EXPECT_TRUE(rb->isKinematic());
    // Put it somewhere, hand it to physics: it falls from there.
    end->transform().SetPosition({1, 2, 0});
    // The switch comes before any step has read the new position, so it must take in the pending
    // move itself. Otherwise the ball would fall from its old place at y 5.
    rb->SetIsKinematic(false);
    Step();
    EXPECT_NEAR(end->transform().position().x, 1.0f, 1e-5f);
    EXPECT_NEAR(end->transform().position().y, 2.0f - FallAfter(1), 1e-4f);
}

TEST_F(PhysicsComponentTest, ProjectSettingsReadTheAssetFileAndLayerNames) {
    // The roots are set before ProjectSettings looks for its asset. Layer names are loaded
    // separately into Layers, and the test checks that both sources give "Sucker" the same index.
    Resources::SetRoots({PLUMBLINE_ASSET_DIR});
    Layers::LoadFile(std::string(PLUMBLINE_ASSET_DIR) + "/Settings/Layers.yaml");
    const PhysicsSettings s = PhysicsSystem::ProjectSettings();
    EXPECT_EQ(s.matrix.LayerIndex("Sucker"), Layers::NameToLayer("Sucker"));
    EXPECT_EQ(s.world.gravity, Vec3(0, -kStandardGravity, 0));
}

TEST_F(PhysicsComponentTest, BadFieldValuesAreReportedAndLeaveTheRestWorking) {
    GameObject* bad = Object("Bad", {0, 0, 3});
    bad->AddComponent<SphereCollider>()->SetRadius(-1.0f);
    // A rejected radius leaves the component on its object but without a live collider id. A later
    // valid value creates the collider, whose near side is then at 3 - 0.5 = 2.5.
    EXPECT_FALSE(bad->GetComponent<SphereCollider>()->id());
    bad->GetComponent<SphereCollider>()->SetRadius(0.5f);  // fixed: it joins the world
    EXPECT_TRUE(bad->GetComponent<SphereCollider>()->id());
    Step();
    EXPECT_NEAR(physics.Raycast({{0, 0, 0}, {0, 0, 1}})->distance, 2.5f, 1e-3f);
}

}  // namespace
}  // namespace pl::test
