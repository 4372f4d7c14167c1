#pragma once
// The root of a UI tree, drawn over the 3D scene ("screen overlay"), scaled from a reference
// resolution to the screen.
//
// Scaling (ScaleWithScreenSize), with w, h the screen and W, H the reference resolution, by
// `screenMatchMode`:
//   Expand (the default)  scaleFactor = min(w / W, h / H): the canvas is never smaller than the
//                         reference in either direction, so a layout made for the reference
//                         stays whole on every screen shape; the other direction grows (a tall
//                         phone gets a taller canvas, a 3:4 tablet a wider one)
//   Shrink                scaleFactor = max(w / W, h / H): the canvas never exceeds the reference
//   MatchWidthOrHeight    scaleFactor = 2 ^ lerp(log2(w / W), log2(h / H), matchWidthOrHeight),
//                         0 matching the width, 1 the height
// ConstantPixelSize uses `scaleFactor` as given.
//
// Sizes for a person's finger are in dp: the 1080 x 1920 reference is a 360 x 640 dp phone at
// kUnitsPerDp canvas units a dp, so on a screen of w x h pixels one dp is
// min(w / 360, h / 640) pixels (Expand's scale times kUnitsPerDp).
// The canvas's rect is the screen divided by the scale factor, with its pivot at the centre; its
// Transform is placed at the screen's centre with a uniform scale of scaleFactor, so the world
// space of the whole tree is screen pixels (origin bottom-left, y up), the same space pointer
// positions use. A Canvas below another Canvas is laid out and drawn as part of that one.
//
// Canvases draw in ascending sortingOrder (equal orders in the order they were enabled), each
// one's graphics in hierarchy order: later siblings and children over earlier ones.
#include <vector>

#include "base/MathUtil.h"
#include "scene/GameObject.h"
#include "ui/UiEnums.h"

namespace pl {

class RectTransform;
class World;

class Canvas : public Component {
    PL_COMPONENT(Canvas)
public:
    static constexpr Vec2 kReferenceResolution{1080.f, 1920.f};
    static constexpr float kMatchWidth = 0.f;
    static constexpr float kUnitsPerDp = 3.f;

    CanvasRenderMode renderMode = CanvasRenderMode::ScreenSpaceOverlay;
    int sortingOrder = 0;
    CanvasScaleMode scaleMode = CanvasScaleMode::ScaleWithScreenSize;
    ScreenMatchMode screenMatchMode = ScreenMatchMode::Expand;
    Vec2 referenceResolution = kReferenceResolution;
    float matchWidthOrHeight = kMatchWidth;
    float scaleFactor = 1.f;  // computed for ScaleWithScreenSize, given for ConstantPixelSize

    // The screen size canvases lay out for; the UI system sets it each frame and a canvas that
    // wakes uses the latest. Starts as the reference resolution.
    static void SetScreenSize(int width, int height);
    static Vec2 screenSize();
    // The scale factor for a screen size under this canvas's settings.
    float ScaleFor(Vec2 screen) const;
    // Pixels in one dp on a screen of this size (see above).
    static float DpPixels(Vec2 screen);

    // Sizes and places this canvas for the current screen size (root canvases only).
    void Apply();
    // The canvas's size in canvas units (the screen divided by the scale factor).
    Vec2 size() const { return size_; }

    // True when no Canvas sits above this one.
    bool isRootCanvas() const;
    RectTransform& rectTransform();

    // Active root canvases of a world in drawing order.
    static std::vector<Canvas*> RootCanvases(const World& world);

    ~Canvas() override;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Describe(Reflect& r) override;

private:
    Vec2 size_ = kReferenceResolution;
};

}  // namespace pl
