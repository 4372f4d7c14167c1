// UI value tweens: halfway values under a linear ease, and killing them through the Transform.
#include "UiTestSupport.h"
#include "tween/TweenEngine.h"
#include "tween/Tweens.h"
#include "ui/UiTweens.h"

namespace pl::test {
namespace {

// Makes a fresh engine the current one, so tweens started without naming an engine land in it, and
// time moves only through Step.
class UiTweensTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        TweenEngine::SetCurrent(&engine);
        image = MakeImage(MakeCanvas(), "Img", {100, 100}, {10, 20});
        image->color = {0.2f, 0.4f, 0.6f, 1.f};
        image->fillAmount = 0.f;
    }
    void TearDown() override {
        // Tweens are dropped before the base class clears the world that holds their targets.
        engine.Clear();
        TweenEngine::SetCurrent(nullptr);
        UiTest::TearDown();
    }
    void Step(float dt) { engine.Update(dt, dt); }
    TweenEngine engine;
    UiImage* image = nullptr;
};

TEST_F(UiTweensTest, ValuesAreHalfwayAtHalfTime) {
    RectTransform& rt = image->rectTransform();
    auto* group = image->gameObject().AddComponent<CanvasGroup>();
    UiTweens::Fade(*image, 0.f, 1.f).SetEase(Ease::Linear);
    UiTweens::FillAmount(*image, 1.f, 1.f).SetEase(Ease::Linear);
    UiTweens::Fade(*group, 0.5f, 1.f).SetEase(Ease::Linear);
    UiTweens::AnchorPosX(rt, 110.f, 1.f).SetEase(Ease::Linear);
    UiTweens::SizeDelta(rt, {300, 100}, 1.f).SetEase(Ease::Linear);
    // A zero step runs the engine once before any time passes; the next one then lands at half of
    // each one-second tween.
    Step(0.f);
    Step(0.5f);
    EXPECT_NEAR(image->color.a, 0.5f, 1e-4f);
    EXPECT_EQ(image->color.r, 0.2f) << "a fade leaves the colour alone";
    EXPECT_NEAR(image->fillAmount, 0.5f, 1e-4f);
    // The group's alpha goes from 1 to 0.5, so halfway is 0.75; likewise x goes from 10 to 110 and
    // passes 60.
    EXPECT_NEAR(group->alpha, 0.75f, 1e-4f);
    ExpectNear(rt.anchoredPosition(), {60, 20}, 1e-3f, "one axis moves, the other stays");
    ExpectNear(rt.sizeDelta(), {200, 100}, 1e-3f, "size");
    Step(0.5f);
    EXPECT_NEAR(image->fillAmount, 1.f, 1e-4f);
    ExpectNear(rt.anchoredPosition(), {110, 20}, 1e-3f, "at the end");
}

TEST_F(UiTweensTest, ColourAndAnchorTweensEndWithTheirTargets) {
    UiTweens::ColorTo(*image, {1, 0, 0, 1}, 1.f).SetEase(Ease::Linear);
    RectTransform& rt = image->rectTransform();
    auto move = UiTweens::AnchorPos(rt, {500, 500}, 1.f);
    Step(0.f);
    Step(0.5f);
    // Red runs from 0.2 to 1 and blue from 0.6 to 0, giving 0.6 and 0.3 halfway.
    EXPECT_NEAR(image->color.r, 0.6f, 1e-4f);
    EXPECT_NEAR(image->color.b, 0.3f, 1e-4f);
    // The count of 1 also shows that the colour tween is not bound to the Transform, so it is
    // still running here.
    EXPECT_EQ(Tweens::KillTweensOf(&image->transform()), 1) << "anchor tweens are bound to the Transform";
    EXPECT_FALSE(move);
    // From here on image and rt dangle and must not be used.
    world.DestroyImmediate(&image->gameObject());
    Step(0.5f);  // the colour tween's target is gone: it ends without touching freed memory
    EXPECT_EQ(engine.activeCount(), 0u);
}

}  // namespace
}  // namespace pl::test
