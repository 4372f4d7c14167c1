#include "physics/RopeChain.h"

#include <gtest/gtest.h>

namespace pl {
namespace {

const Vec3 kGravity{0, -9.81f, 0};
constexpr float kDt = 1.0f / 60.0f;

float DistanceToSegment(const Vec3& p, const Vec3& a, const Vec3& b) {
    const Vec3 ab = b - a;
    const float t = glm::clamp(glm::dot(p - a, ab) / glm::dot(ab, ab), 0.0f, 1.0f);
    return glm::length(p - (a + ab * t));
}

TEST(RopeChain, TautRopeIsStraightWithPinnedEnds) {
    RopeChain c;
    const Vec3 a(0, 3, 0), b(1, 0, 0);
    c.Reset(a, b, 12);
    for (int i = 0; i < 120; ++i) c.Step(a, b, glm::length(b - a) * 0.9f, kGravity, kDt);
    ASSERT_EQ(c.Points().size(), 12u);
    EXPECT_EQ(c.Points().front(), a);
    EXPECT_EQ(c.Points().back(), b);
    for (const Vec3& p : c.Points()) EXPECT_LT(DistanceToSegment(p, a, b), 1e-5f);
}

TEST(RopeChain, SlackRopeSagsAndKeepsItsLength) {
    RopeChain c;
    const Vec3 a(-1, 2, 0), b(1, 2, 0);
    const float rest = 3.0f;  // ends 2 apart: a third of the rope is slack
    c.Reset(a, b, 16);
    for (int i = 0; i < 600; ++i) c.Step(a, b, rest, kGravity, kDt);
    // A hanging chain's lowest point lies below both ends, at mid-span by symmetry.
    const Vec3 mid = (c.Points()[7] + c.Points()[8]) * 0.5f;
    EXPECT_LT(mid.y, 2.0f - 0.5f);
    EXPECT_NEAR(mid.x, 0.0f, 0.02f);
    EXPECT_NEAR(c.Length(), rest, rest * 0.03f);
    EXPECT_EQ(c.Points().front(), a);
    EXPECT_EQ(c.Points().back(), b);
}

TEST(RopeChain, FollowsMovingEndsAndStraightensWhenPulledTaut) {
    RopeChain c;
    Vec3 a(0, 0, 0), b(1, 0, 0);
    c.Reset(a, b, 8);
    for (int i = 0; i < 60; ++i) c.Step(a, b, 2.0f, kGravity, kDt);
    EXPECT_GT(DistanceToSegment(c.Points()[4], a, b), 0.3f);  // sagging
    b = Vec3(2.5f, 0, 0);
    c.Step(a, b, 2.0f, kGravity, kDt);
    EXPECT_EQ(c.Points().back(), b);
    EXPECT_LT(DistanceToSegment(c.Points()[4], a, b), 1e-5f);
}

TEST(RopeChain, CollisionCallbackHoldsParticlesOutside) {
    RopeChain c;
    const Vec3 a(-1, 1, 0), b(1, 1, 0);
    c.Reset(a, b, 10);
    // A floor at y = 0.5: the slack rope would sag through it.
    auto floor = [](const Vec3& p, float r) { return Vec3(p.x, std::max(p.y, 0.5f + r), p.z); };
    for (int i = 0; i < 300; ++i) c.Step(a, b, 4.0f, kGravity, kDt, 0.05f, floor);
    for (const Vec3& p : c.Points()) EXPECT_GE(p.y, 0.55f - 1e-5f);
}

// A taut rope whose straight line crosses a body is drawn over it, not through it.
TEST(RopeChain, TautRopeLiesOverABodyInItsWay) {
    RopeChain c;
    const Vec3 a(-2, 0, 0), b(2, 0, 0);
    c.Reset(a, b, 17);
    // A box from x -0.5 to 0.5 reaching up to y 0.3; points inside are pushed out of its top.
    auto box = [](const Vec3& p, float r) {
        return std::abs(p.x) < 0.5f && p.y < 0.3f + r ? Vec3(p.x, 0.3f + r, p.z) : p;
    };
    c.Step(a, b, 3.5f, kGravity, kDt, 0.05f, box);
    EXPECT_EQ(c.Points().front(), a);
    EXPECT_EQ(c.Points().back(), b);
    for (const Vec3& p : c.Points()) {
        if (std::abs(p.x) < 0.5f) {
            EXPECT_GE(p.y, 0.35f - 1e-5f) << p.x;
        }
    }
    EXPECT_NEAR(c.Points()[2].y, 0.f, 1e-5f) << "clear of the box it stays straight";
}

}  // namespace
}  // namespace pl
