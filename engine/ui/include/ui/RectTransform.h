#pragma once
// The rectangle of a UI element, laid out in its parent's rectangle. It sits beside the
// object's Transform and drives only the Transform's local x and y.
//
// Layout, in the parent's local units (y up, the parent's pivot at the origin):
//   anchor points    min = parentRect.min + anchorMin * parentRect.size, max likewise
//   rect size        (anchorMax - anchorMin) * parentRect.size + sizeDelta
//   anchor reference lerp(anchor min point, anchor max point, pivot)
//   pivot position   anchor reference + anchoredPosition
// The pivot position IS the Transform's localPosition x and y (z is left alone):
//   anchoredPosition == localPosition.xy - anchor reference
// so moving, rotating or scaling the Transform (tweens, code) moves, rotates or scales the
// element, and SetAnchoredPosition moves the Transform. When the anchor reference changes (the
// parent's rect is resized, e.g. by a new screen shape, or the anchors or pivot change) the
// element keeps its anchoredPosition: its localPosition moves by the change. Re-parenting
// keeps the Transform's pose.
//
// The element's own rect, in its local space, has the pivot at the origin:
//   rect = (-pivot.x * w, -pivot.y * h, w, h)
// A parent without a RectTransform counts as an empty rect at its origin, so there
// anchoredPosition equals localPosition.xy. A root Canvas sizes and places its own
// RectTransform (see Canvas.h); anything set on it is overwritten.
//
// Loading: a RectTransform read from data (or made in code) puts its anchoredPosition
// (default 0, 0) into the Transform the first time it is laid out, so "position" in data only
// gives z (the scene loader refuses a non-zero x or y there). That happens when the RectTransform or a Canvas above it wakes (top-down over the
// whole branch, inactive parts included) and on every query, so components that read UI
// positions in Awake see them laid out. A copy made by Instantiate keeps its Transform pose.
#include <array>

#include "render/Rect.h"
#include "scene/FieldCodec.h"
#include "scene/GameObject.h"

namespace pl {

class Canvas;

// An anchored position as data gives it; `unapplied` until first written into the Transform.
struct AnchoredPosition {
    Vec2 value{0.f};
    bool unapplied = true;
};

template <>
struct FieldCodec<AnchoredPosition> {
    static constexpr const char* kName = "vector2";
    static void Read(const YAML::Node& n, AnchoredPosition& v, LoadContext& c) {
        ReadFloats<2>(n, &v.value.x, c, "a 2-vector");
        v.unapplied = true;
    }
    static void Copy(const AnchoredPosition& s, AnchoredPosition& d) { d = s; }
    static void Remap(AnchoredPosition&, RemapContext&) {}
};

class RectTransform : public Component {
    PL_COMPONENT(RectTransform)
public:
    static constexpr Vec2 kDefaultSize{100.f, 100.f};
    static constexpr Vec2 kCentre{0.5f, 0.5f};

    // The RectTransform of an object, added when it has none.
    static RectTransform& Of(GameObject& go);

    Vec2 anchorMin() const { return anchorMin_; }
    Vec2 anchorMax() const { return anchorMax_; }
    Vec2 pivot() const { return pivot_; }
    Vec2 sizeDelta() const { return sizeDelta_; }
    void SetAnchorMin(Vec2 a);
    void SetAnchorMax(Vec2 a);
    void SetAnchors(Vec2 min, Vec2 max);
    // Moves the pivot; like any anchor change, the anchoredPosition is kept.
    void SetPivot(Vec2 p);
    void SetSizeDelta(Vec2 s);
    // Sets sizeDelta so that the rect gets this size under the current anchors.
    void SetSize(Vec2 size);

    Vec2 anchoredPosition();
    void SetAnchoredPosition(Vec2 p);

    // The rect in local space (pivot at the origin, y up).
    Rect rect();
    // The parent's rect in the parent's local space (empty at the origin without one).
    Rect parentRect();

    // Corners bottom-left, top-left, top-right, bottom-right in world space. An overlay
    // canvas lays its tree's world space over the screen, so these are screen pixels (origin
    // bottom-left, y up).
    std::array<Vec3, 4> GetWorldCorners();
    std::array<Vec2, 4> GetScreenCorners();
    // The same corners in canvas units: the root canvas's reference-scaled pixels, origin at
    // its bottom-left. Screen corners when there is no canvas above.
    std::array<Vec2, 4> GetCanvasCorners();
    // The screen-axis-aligned bounds of the screen corners.
    Rect ScreenRect();

    // The root canvas above (or on) this object, or nullptr.
    Canvas* rootCanvas() const;

    // Writes the anchored position into the Transform for this element, or for it and its whole
    // branch (inactive parts included).
    void Sync();
    void SyncBranch();

    void Awake() override;
    void Describe(Reflect& r) override;
    bool PlacesItsObject() const override { return true; }

private:
    friend class UiFrame;
    Vec2 AnchorReference(const Rect& parentRect) const;
    Vec2 SizeIn(const Rect& parentRect) const;
    // Sync with the parent's rect already known; returns this element's rect.
    Rect SyncWith(const Rect& parentRect);
    static void SyncChildren(Transform& t, const Rect& rect);
    bool DrivenByCanvas() const;

    Vec2 anchorMin_ = kCentre;
    Vec2 anchorMax_ = kCentre;
    Vec2 pivot_ = kCentre;
    Vec2 sizeDelta_ = kDefaultSize;
    AnchoredPosition anchored_;
    // The anchor reference the Transform's position was last measured against.
    Vec2 lastReference_{0.f};
    const Transform* lastParent_ = nullptr;
    bool synced_ = false;
};

}  // namespace pl
