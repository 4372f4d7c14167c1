// A prize ball: its outline, and the gift box's tip, which comes up a second after the box
// starts, in the device's language, and follows the box until it is caught.
#include <gtest/gtest.h>

#include "SceneFixture.h"
#include "claw/WWJBall.h"
#include "platform/DeviceInfo.h"
#include "render/MeshRenderer.h"
#include "services/GameBridge.h"

namespace plumbline::test {
namespace {

// The box is turned 40 degrees about y, so a tip that kept the box's rotation would fail the yaw
// check. Tip and both signs start inactive, so a sign that is on later was switched on after
// loading.
constexpr const char* kGiftScene = R"(objects:
  - name: GameBridge
    components: [{GameBridge: {sDK_Event: "@GameBridge:SDK_Event"}}, {SDK_Event: {}}]
  - name: Gift
    tag: WWJ
    position: [1, 2, 3]
    rotation: [0, 40, 0]
    components:
      - MeshRenderer: {primitive: Box, size: [0.4, 0.4, 0.4]}
      - BoxCollider: {size: [0.4, 0.4, 0.4]}
      - Rigidbody: {isKinematic: true}
      - WWJBall: {curentBallType: GiftBox}
    children:
      - {name: RibbonA}
      - {name: RibbonB}
      - name: Tip
        active: false
        children:
          - name: Signs
            children:
              - {name: English, active: false}
              - {name: Chinese, active: false}
)";

class WWJBallTest : public SceneFixture {
protected:
    // The bridge is given a pointer to device_, a member of this fixture, so it is reset here
    // before the fixture is destroyed, and only after the scene is down.
    void TearDown() override {
        SceneFixture::TearDown();
        GameBridge::UseDevice(nullptr);
    }
    // The language is set before the scene loads, so it is in place whenever the ball asks for it.
    // A failed ASSERT returns from this helper only, so callers wrap it in
    // ASSERT_NO_FATAL_FAILURE.
    void Open(const char* language) {
        device_.OverrideLanguage(language);
        GameBridge::UseDevice(&device_);
        ASSERT_NO_FATAL_FAILURE(LoadText(kGiftScene, "Gift"));
        ball_ = Find("Gift")->GetComponent<WWJBall>();
        tip_ = T("Gift")->Find("Tip");
        ASSERT_NE(tip_, nullptr);
    }
    pl::DeviceInfo device_;
    WWJBall* ball_ = nullptr;
    // Kept from load time, because once the tip detaches, a search under Gift no longer finds it.
    pl::Transform* tip_ = nullptr;
};

TEST_F(WWJBallTest, TheGiftTipComesUpInTheDevicesLanguageAndFollowsTheBox) {
    struct Case {
        const char* language;
        bool chinese;
    };
    for (Case c : {Case{"en", false}, Case{"zh", true}}) {
        SCOPED_TRACE(c.language);
        ASSERT_NO_FATAL_FAILURE(Open(c.language));
        // The checks at 0.9 s and 1.1 s bracket the one second delay.
        Seconds(0.9f);
        EXPECT_FALSE(tip_->gameObject().activeSelf()) << "not before a second";
        Seconds(0.2f);
        EXPECT_TRUE(tip_->gameObject().activeSelf());
        EXPECT_EQ(tip_->parent(), nullptr) << "the tip is detached, so it does not roll with the box";
        EXPECT_EQ(tip_->Find("Signs/Chinese")->gameObject().activeSelf(), c.chinese);
        EXPECT_EQ(tip_->Find("Signs/English")->gameObject().activeSelf(), !c.chinese);
        Seconds(0.3f);
        EXPECT_NEAR(tip_->localScale().x, 1.f, 1e-4f);
        EXPECT_NEAR(tip_->eulerAngles().y, 0.f, 1e-3f);
        T("Gift")->SetPosition({-2, 1, 0});
        Frames(2);
        EXPECT_NEAR(glm::distance(tip_->position(), pl::Vec3(-2, 1, 0)), 0.f, 1e-4f);
        // Hiding shrinks the tip to nothing within 0.3 s. The box then moves on to x = 5 while the
        // tip stays at x = -2.
        ball_->HidePop();
        Seconds(0.3f);
        EXPECT_NEAR(tip_->localScale().x, 0.f, 1e-4f);
        T("Gift")->SetPosition({5, 1, 0});
        Frames(2);
        EXPECT_NEAR(tip_->position().x, -2.f, 1e-4f) << "a hidden tip stops following";
        // The detached tip is a root of its own, so the whole world is cleared before the next
        // language loads the same scene.
        world().Clear();
    }
}

TEST_F(WWJBallTest, TheOutlineIsTheMaterialsWidth) {
    ASSERT_NO_FATAL_FAILURE(Open("en"));
    // Fetched once, so both outline changes must reach this same material object.
    auto* material = Find("Gift")->GetComponent<pl::MeshRenderer>()->material();
    ball_->SetOutLine(true);
    EXPECT_FLOAT_EQ(material->GetFloat(pl::Material::kOutline), 2.88f);
    EXPECT_TRUE(ball_->IsShowOutLine());
    ball_->SetOutLine(false);
    EXPECT_FLOAT_EQ(material->GetFloat(pl::Material::kOutline), 0.f);
    EXPECT_FALSE(ball_->IsShowOutLine());
}

}  // namespace
}  // namespace plumbline::test
