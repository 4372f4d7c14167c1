#pragma once
// Tweens of UI values, on the current TweenEngine, chainable like any Tweens call:
//   UiTweens::Fade(image, 0, 0.5f).SetLoops(-1, LoopType::Yoyo);
//   UiTweens::FillAmount(bar, 1, 1).SetEase(Ease::Linear);
// Graphic and canvas group tweens are bound to that component; rect tweens to the object's
// Transform, so KillTweensOf(&transform) stops them along with moves, turns and scales.
#include "base/MathUtil.h"
#include "tween/TweenHandle.h"

namespace pl {

class CanvasGroup;
class Graphic;
class RectTransform;
class UiImage;

class UiTweens {
public:
    // The alpha of a graphic's colour; the other channels are left alone.
    static TweenHandle Fade(Graphic& g, float alpha, float duration);
    // A graphic's whole colour.
    static TweenHandle ColorTo(Graphic& g, const Color& to, float duration);
    static TweenHandle FillAmount(UiImage& image, float to, float duration);
    static TweenHandle Fade(CanvasGroup& group, float alpha, float duration);
    // The anchored position, or one axis of it (the other read fresh each frame).
    static TweenHandle AnchorPos(RectTransform& rt, const Vec2& to, float duration);
    static TweenHandle AnchorPosX(RectTransform& rt, float x, float duration);
    static TweenHandle AnchorPosY(RectTransform& rt, float y, float duration);
    static TweenHandle SizeDelta(RectTransform& rt, const Vec2& to, float duration);
};

}  // namespace pl
