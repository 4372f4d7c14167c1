/*
 * Wraps UI properties as tweens: each function gives Tweens::To an owner, a getter, a setter, a
 * target and a duration, and returns the handle. The lambdas hold raw pointers, so they may run
 * only while the component is alive.
 */
#include "ui/UiTweens.h"

#include "tween/Tweens.h"
#include "ui/CanvasGroup.h"
#include "ui/Graphic.h"
#include "ui/RectTransform.h"
#include "ui/UiImage.h"

namespace pl {

namespace {

TweenHandle AnchorAxis(RectTransform& rt, int axis, float to, float duration) {
    RectTransform* r = &rt;
    return Tweens::To(
        rt.transform(), [r, axis] { return r->anchoredPosition()[axis]; },
        [r, axis](float v) {
            // Reads the whole position afresh on each call and replaces one axis, so an X and a Y
            // tween can run together without undoing each other.
            Vec2 p = r->anchoredPosition();
            p[axis] = v;
            r->SetAnchoredPosition(p);
        },
        to, duration);
}

constexpr int kX = 0, kY = 1;

}  // namespace

TweenHandle UiTweens::Fade(Graphic& g, float alpha, float duration) {
    Graphic* p = &g;
    return Tweens::To(g, [p] { return p->color.a; }, [p](float a) { p->color.a = a; }, alpha, duration);
}

// Writes the whole colour, alpha included, so it competes with a Fade running on the same graphic.
TweenHandle UiTweens::ColorTo(Graphic& g, const Color& to, float duration) {
    Graphic* p = &g;
    return Tweens::To(g, [p] { return p->color; }, [p](const Color& c) { p->color = c; }, to, duration);
}

// Visible only on an image of type Filled. UiImage::Fill clamps the value to 0..1 when drawing,
// even if the field goes beyond.
TweenHandle UiTweens::FillAmount(UiImage& image, float to, float duration) {
    UiImage* p = &image;
    return Tweens::To(image, [p] { return p->fillAmount; }, [p](float f) { p->fillAmount = f; }, to, duration);
}

// Reaches the whole branch, as UiFrame::Visit multiplies the group's alpha into the graphics on
// and below its object.
TweenHandle UiTweens::Fade(CanvasGroup& group, float alpha, float duration) {
    CanvasGroup* p = &group;
    return Tweens::To(group, [p] { return p->alpha; }, [p](float a) { p->alpha = a; }, alpha, duration);
}

TweenHandle UiTweens::AnchorPos(RectTransform& rt, const Vec2& to, float duration) {
    RectTransform* r = &rt;
    return Tweens::To(
        rt.transform(), [r] { return r->anchoredPosition(); }, [r](const Vec2& p) { r->SetAnchoredPosition(p); }, to,
        duration);
}

TweenHandle UiTweens::AnchorPosX(RectTransform& rt, float x, float duration) { return AnchorAxis(rt, kX, x, duration); }
TweenHandle UiTweens::AnchorPosY(RectTransform& rt, float y, float duration) { return AnchorAxis(rt, kY, y, duration); }

TweenHandle UiTweens::SizeDelta(RectTransform& rt, const Vec2& to, float duration) {
    RectTransform* r = &rt;
    return Tweens::To(
        rt.transform(), [r] { return r->sizeDelta(); }, [r](const Vec2& s) { r->SetSizeDelta(s); }, to, duration);
}

}  // namespace pl
