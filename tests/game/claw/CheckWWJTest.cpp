// The zone under the claw: it lists the balls inside in order of entry and lights the highest;
// ties keep the earlier ball, a lit ball leaving hands the light on, switching the zone off
// forgets every ball and switching it on again finds those still inside.
#include <gtest/gtest.h>

#include "SceneFixture.h"
#include "claw/CheckWWJ.h"
#include "claw/WWJBall.h"
#include "physics/Collider.h"
#include "render/MeshRenderer.h"

namespace plumbline::test {
namespace {

// A zone at the origin and three balls parked far away; a test moves them in and out.
constexpr const char* kZoneScene = R"(objects:
  - name: Zone
    components:
      - Rigidbody: {isKinematic: true}
      - BoxCollider: {size: [1, 4, 1], isTrigger: true}
      - CheckWWJ: {}
  - {name: A, tag: WWJ, position: [20, 0, 0], components: [MeshRenderer: {primitive: Sphere, radius: 0.2}, SphereCollider: {radius: 0.2}, Rigidbody: {useGravity: false}, WWJBall: {}]}
  - {name: B, tag: WWJ, position: [22, 0, 0], components: [MeshRenderer: {primitive: Sphere, radius: 0.2}, SphereCollider: {radius: 0.2}, Rigidbody: {useGravity: false}, WWJBall: {}]}
  - {name: C, tag: WWJ, position: [24, 0, 0], components: [MeshRenderer: {primitive: Sphere, radius: 0.2}, SphereCollider: {radius: 0.2}, Rigidbody: {useGravity: false}, WWJBall: {}]}
  - {name: Plain, position: [26, 0, 0], components: [SphereCollider: {radius: 0.2}, Rigidbody: {useGravity: false}]}
)";

class CheckWWJTest : public SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        ASSERT_NO_FATAL_FAILURE(LoadText(kZoneScene, "Zone"));
        zone_ = CheckWWJ::Instance();
        ASSERT_NE(zone_, nullptr);
    }
    // Puts a ball at a height inside the zone (or away) and lets the physics step see it.
    void Move(const char* ball, pl::Vec3 to) {
        T(ball)->SetPosition(to);
        Frames(2);
    }
    // Each ball has its own spot in the zone, so balls at one height do not touch.
    void In(const char* ball, float y) {
        const float x = ball[0] == 'A' ? -0.3f : ball[0] == 'B' ? 0.3f : 0.f;
        Move(ball, {x, y, ball[0] == 'C' ? 0.3f : -0.2f});
    }
    void Out(const char* ball) { Move(ball, {40.f, 0.f, 0.f}); }
    const char* Lit() {
        pl::Collider* c = zone_->CurrentCollider();
        return c ? c->gameObject().name().c_str() : "(none)";
    }
    bool Outlined(const char* ball) { return Find(ball)->GetComponent<WWJBall>()->IsShowOutLine(); }
    float OutlineWidth(const char* ball) {
        return Find(ball)->GetComponent<pl::MeshRenderer>()->material()->GetFloat(pl::Material::kOutline);
    }

    CheckWWJ* zone_ = nullptr;
};

TEST_F(CheckWWJTest, TheHighestBallIsLitAndATieKeepsTheEarlierOne) {
    In("A", 0.5f);
    EXPECT_STREQ(Lit(), "A");
    EXPECT_FLOAT_EQ(OutlineWidth("A"), WWJBall::kOutlineShown);
    In("B", 0.5f);
    EXPECT_STREQ(Lit(), "A") << "equal heights: the one listed first stays lit";
    EXPECT_FALSE(Outlined("B"));
    In("C", 1.2f);
    EXPECT_STREQ(Lit(), "C");
    EXPECT_TRUE(Outlined("C"));
    EXPECT_FALSE(Outlined("A"));
    EXPECT_FLOAT_EQ(OutlineWidth("A"), WWJBall::kOutlineHidden);
    EXPECT_EQ(zone_->colliderList.size(), 3u);
}

TEST_F(CheckWWJTest, ALitBallLeavingHandsTheLightToTheHighestLeft) {
    In("A", 0.2f);
    In("B", 0.9f);
    In("C", 0.6f);
    ASSERT_STREQ(Lit(), "B");
    Out("B");
    EXPECT_STREQ(Lit(), "C");
    EXPECT_FALSE(Outlined("B")) << "the ball that left goes dark";
    EXPECT_TRUE(Outlined("C"));
    Out("A");
    EXPECT_STREQ(Lit(), "C") << "an unlit ball leaving changes nothing";
    Out("C");
    EXPECT_STREQ(Lit(), "(none)");
    EXPECT_TRUE(zone_->colliderList.empty());
}

TEST_F(CheckWWJTest, OnlyBallsCount) {
    Move("Plain", {0.f, 1.f, 0.f});
    EXPECT_STREQ(Lit(), "(none)");
    EXPECT_TRUE(zone_->colliderList.empty());
}

TEST_F(CheckWWJTest, SwitchedOffItForgetsEveryBallAndSwitchedOnItFindsThoseStillInside) {
    In("A", 0.2f);
    In("B", 0.8f);
    ASSERT_STREQ(Lit(), "B");
    zone_->CheckControll(false);
    Frames(2);
    EXPECT_STREQ(Lit(), "(none)");
    EXPECT_TRUE(zone_->colliderList.empty());
    EXPECT_TRUE(Outlined("B")) << "the outline is left as it was";
    // Nothing is seen while off.
    In("C", 1.5f);
    EXPECT_STREQ(Lit(), "(none)");
    zone_->CheckControll(true);
    Frames(2);
    EXPECT_STREQ(Lit(), "C");
    EXPECT_EQ(zone_->colliderList.size(), 3u);
}

}  // namespace
}  // namespace plumbline::test
