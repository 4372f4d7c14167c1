/*
 * Casts rays along z at boxes in known places and checks which body and collider answer, and how
 * far away. Layer mask, trigger flag, maximum distance and enabled state each decide what a ray
 * can see. No test steps the world, so queries must reflect bodies and colliders as soon as they
 * are created, moved or switched off.
 */
#include <gtest/gtest.h>

#include "PhysicsTestUtil.h"
#include "physics/PhysicsWorld.h"

namespace pl {
namespace {

using test::AddBox;

constexpr int kSucker = 8, kSuckerPos = 9, kBg = 10;
// Distances stay in world units despite the length of 2: a face at z 4.5 is reported as 4.5 and
// not as 2.25.
const Ray kAlongZ{{0, 0, 0}, {0, 0, 2}};  // direction need not be unit length

TEST(Raycast, ReportsPointNormalAndDistanceOfTheNearestFace) {
    PhysicsWorld w;
    const BodyId box = AddBox(w, BodyType::Static, {0, 0, 5}, {1, 1, 1});
    const auto hit = w.CastRay(kAlongZ);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->body, box);
    EXPECT_EQ(hit->collider, w.GetBodyColliders(box).front());
    EXPECT_NEAR(hit->distance, 4.5f, 1e-4f);
    EXPECT_NEAR(hit->point.z, 4.5f, 1e-4f);
    EXPECT_NEAR(hit->normal.z, -1.0f, 1e-4f);
    // The limit of 4.4 ends just short of the face at 4.5. The two rays after it, one pointing
    // away and one with no direction at all, count as plain misses and not as errors.
    EXPECT_FALSE(w.CastRay(kAlongZ, 4.4f));
    EXPECT_FALSE(w.CastRay({{0, 0, 0}, {0, 0, -1}}));
    EXPECT_FALSE(w.CastRay({{0, 0, 0}, {0, 0, 0}}));
}

// A target zone (trigger, layer SuckerPos) encloses a rope end (solid, layer Sucker), and a
// background plate (layer Bg) lies behind both: each mask must pick its own layer.
TEST(Raycast, MaskPicksTheRightLayerThroughOverlappingObjects) {
    PhysicsWorld w;
    BodyDef bd = DefaultBodyDef();
    bd.type = BodyType::Static;
    bd.pose.position = {0, 0, 5};
    const BodyId target = w.CreateBody(bd);
    ColliderDef zone = DefaultColliderDef();
    zone.size = {2, 2, 2};
    zone.isTrigger = true;
    zone.layer = kSuckerPos;
    const ColliderId zoneId = w.CreateCollider(target, zone);
    const BodyId sucker = AddBox(w, BodyType::Kinematic, {0, 0, 5}, {0.5f, 0.5f, 0.5f}, 1.0f, kSucker);
    const BodyId bg = AddBox(w, BodyType::Static, {0, 0, 8}, {10, 10, 0.2f}, 1.0f, kBg);

    struct Case {
        uint32_t mask;
        bool triggers;
        BodyId body;
        float distance;
    };
    // The near faces are at 5 - 0.25 = 4.75 for the sucker, 5 - 1 = 4 for the zone and 8 - 0.1 =
    // 7.9 for the plate. The nearest allowed one wins, so leaving triggers out lets the ray
    // through the zone to the sucker inside.
    const Case cases[] = {
        {1u << kSucker, true, sucker, 4.75f},
        {1u << kSuckerPos, true, target, 4.0f},
        {1u << kBg, true, bg, 7.9f},
        {(1u << kSucker) | (1u << kSuckerPos), true, target, 4.0f},
        {(1u << kSucker) | (1u << kSuckerPos), false, sucker, 4.75f},
        {kAllLayers, false, sucker, 4.75f},
    };
    for (const Case& c : cases) {
        const auto hit = w.CastRay(kAlongZ, 100.0f, c.mask, c.triggers);
        ASSERT_TRUE(hit) << c.mask;
        EXPECT_EQ(hit->body, c.body) << c.mask;
        EXPECT_NEAR(hit->distance, c.distance, 1e-3f) << c.mask;
    }
    EXPECT_FALSE(w.CastRay(kAlongZ, 100.0f, 1u << 3));

    w.SetColliderEnabled(zoneId, false);
    EXPECT_FALSE(w.CastRay(kAlongZ, 100.0f, 1u << kSuckerPos));
}

TEST(Raycast, CompoundChildrenAnswerForTheirOwnLayer) {
    PhysicsWorld w;
    BodyDef bd = DefaultBodyDef();
    bd.pose.position = {0, 0, 3};
    bd.useGravity = false;
    const BodyId b = w.CreateBody(bd);
    ColliderDef front = DefaultColliderDef();
    front.layer = 1;
    const ColliderId frontId = w.CreateCollider(b, front);
    ColliderDef back = front;
    back.layer = 2;
    back.center = {0, 0, 3};
    const ColliderId backId = w.CreateCollider(b, back);

    const auto both = w.CastRay(kAlongZ);
    ASSERT_TRUE(both);
    EXPECT_EQ(both->collider, frontId);
    // The front collider covers the back one but is not in the mask, so the ray must filter by
    // collider and not by body. The back box is centred at 3 + 3 = 6, with its near face at 5.5.
    const auto onlyBack = w.CastRay(kAlongZ, 100.0f, 1u << 2);
    ASSERT_TRUE(onlyBack);
    EXPECT_EQ(onlyBack->collider, backId);
    EXPECT_NEAR(onlyBack->distance, 5.5f, 1e-3f);
}

TEST(Raycast, SeesBodiesWhereTheyWereLastPut) {
    PhysicsWorld w;
    const BodyId box = AddBox(w, BodyType::Kinematic, {0, 0, 5}, {1, 1, 1});
    w.SetPose(box, {{0, 0, 9}, Quat(1, 0, 0, 0)});  // no step in between
    const auto hit = w.CastRay(kAlongZ);
    ASSERT_TRUE(hit);
    // The moved box has its near face at 9 - 0.5 = 8.5; an answer of 4.5 would mean the query
    // still used the old place.
    EXPECT_NEAR(hit->distance, 8.5f, 1e-3f);
}

}  // namespace
}  // namespace pl
