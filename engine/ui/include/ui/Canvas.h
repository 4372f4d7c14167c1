#pragma once
// The root of a UI tree, drawn over the 3D scene ("screen overlay"), scaled from a reference
// resolution to the screen.
//
// Scaling (ScaleWithScreenSize): with w, h the screen and W, H the reference resolution,
//   scaleFactor = 2 ^ lerp(log2(w / W), log2(h / H), matchWidthOrHeight)
// so 0 matches the width (the default: a portrait layout keeps its width and grows or shrinks in
// height), 1 matches the height. ConstantPixelSize uses `scaleFactor` as given.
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

    CanvasRenderMode renderMode = CanvasRenderMode::ScreenSpaceOverlay;
    int sortingOrder = 0;
    CanvasScaleMode scaleMode = CanvasScaleMode::ScaleWithScreenSize;
    Vec2 referenceResolution = kReferenceResolution;
    float matchWidthOrHeight = kMatchWidth;
    float scaleFactor = 1.f;  // computed for ScaleWithScreenSize, given for ConstantPixelSize

    // The screen size canvases lay out for; the UI system sets it each frame and a canvas that
    // wakes uses the latest. Starts as the reference resolution.
    static void SetScreenSize(int width, int height);
    static Vec2 screenSize();
    // The scale factor for a screen size under this canvas's settings.
    float ScaleFor(Vec2 screen) const;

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
