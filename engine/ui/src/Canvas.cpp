/*
 * Sizes and places root canvases so that canvas units map onto screen pixels, and keeps the list
 * of enabled canvases. The screen size is one value shared by all canvases; Apply turns it into a
 * scale, a rect size and a transform. Nested canvases are left alone by Apply and are not listed
 * by RootCanvases. SetScreenSize only stores the size, so Apply must run afterwards for a canvas
 * to follow it.
 */
#include "ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "scene/Reflect.h"
#include "scene/World.h"
#include "ui/RectTransform.h"

namespace pl {

namespace {

Vec2& ScreenState() {
    static Vec2 size = Canvas::kReferenceResolution;
    return size;
}

// Enabled canvases in the order they were enabled.
std::vector<Canvas*>& Enabled() {
    static std::vector<Canvas*> list;
    return list;
}

}  // namespace

void Canvas::SetScreenSize(int width, int height) {
    // At least one pixel each way, so a 0 x 0 window cannot give a scale of zero, which Apply
    // divides by.
    ScreenState() = Vec2(static_cast<float>(std::max(width, 1)), static_cast<float>(std::max(height, 1)));
}

Vec2 Canvas::screenSize() { return ScreenState(); }

void Canvas::Describe(Reflect& r) {
    r.Field("renderMode", renderMode);
    r.Field("sortingOrder", sortingOrder);
    r.Field("scaleMode", scaleMode);
    r.Field("screenMatchMode", screenMatchMode);
    r.Field("referenceResolution", referenceResolution);
    r.Field("matchWidthOrHeight", matchWidthOrHeight);
    r.Field("scaleFactor", scaleFactor);
}

float Canvas::ScaleFor(Vec2 screen) const {
    if (scaleMode == CanvasScaleMode::ConstantPixelSize) return scaleFactor > 0.f ? scaleFactor : 1.f;
    if (referenceResolution.x <= 0.f || referenceResolution.y <= 0.f) return 1.f;
    const float sw = screen.x / referenceResolution.x, sh = screen.y / referenceResolution.y;
    // On a screen 2 times the reference width and 1 times its height, Expand gives 1 and Shrink
    // gives 2. With Expand the canvas is thus never smaller than the reference on either axis.
    if (screenMatchMode == ScreenMatchMode::Expand) return std::min(sw, sh);
    if (screenMatchMode == ScreenMatchMode::Shrink) return std::max(sw, sh);
    // Blending in log space keeps a match of 0.5 symmetric: half as wide and twice as tall
    // gives a scale of 1.
    const float logW = std::log2(screen.x / referenceResolution.x);
    const float logH = std::log2(screen.y / referenceResolution.y);
    // With ratios 2 and 1 and a match of 0.5, the logs 1 and 0 blend to 0.5, a scale of about
    // 1.41.
    return std::exp2(Lerp(logW, logH, Clamp01(matchWidthOrHeight)));
}

float Canvas::DpPixels(Vec2 screen) {
    return std::min(screen.x / kReferenceResolution.x, screen.y / kReferenceResolution.y) * kUnitsPerDp;
}

RectTransform& Canvas::rectTransform() { return RectTransform::Of(gameObject()); }

bool Canvas::isRootCanvas() const {
    for (const Transform* t = transform().parent(); t; t = t->parent())
        if (t->gameObject().GetComponent<Canvas>()) return false;
    return true;
}

void Canvas::Apply() {
    if (!isRootCanvas()) return;
    const Vec2 screen = screenSize();
    const float s = ScaleFor(screen);
    if (scaleMode == CanvasScaleMode::ScaleWithScreenSize) scaleFactor = s;
    // The canvas size is in its own units: 540 pixels at a scale of 0.5 are 1080 units.
    size_ = screen / s;

    RectTransform& rt = rectTransform();
    if (rt.anchorMin() != RectTransform::kCentre || rt.anchorMax() != RectTransform::kCentre)
        rt.SetAnchors(RectTransform::kCentre, RectTransform::kCentre);
    if (rt.pivot() != RectTransform::kCentre) rt.SetPivot(RectTransform::kCentre);
    if (rt.sizeDelta() != size_) rt.SetSizeDelta(size_);

    Transform& t = transform();
    // Centred on half the screen with a centred pivot, the canvas has its bottom-left corner at
    // the world origin, so world x and y under it are screen pixels.
    const Vec3 centre(screen * 0.5f, 0.f);
    if (t.position() != centre) t.SetPosition(centre);
    if (t.rotation() != Quat(1.f, 0.f, 0.f, 0.f)) t.SetRotation(Quat(1.f, 0.f, 0.f, 0.f));
    Vec3 parentScale(1.f);
    if (const Transform* p = t.parent()) parentScale = p->lossyScale();
    // Cancels the parent's scale so the world scale comes out as s: under a parent scaled by 2, an
    // s of 1 needs a local scale of 0.5.
    const Vec3 scale = Vec3(s) / parentScale;
    if (t.localScale() != scale) t.SetLocalScale(scale);
}

void Canvas::Awake() {
    // The canvas needs its final size before the branch below is laid out against it.
    Apply();
    rectTransform().SyncBranch();
}

void Canvas::OnEnable() {
    Enabled().push_back(this);
}

void Canvas::OnDisable() { std::erase(Enabled(), this); }

Canvas::~Canvas() { std::erase(Enabled(), this); }

std::vector<Canvas*> Canvas::RootCanvases(const World& world) {
    std::vector<Canvas*> out;
    for (Canvas* c : Enabled())
        if (&c->world() == &world && c->isRootCanvas()) out.push_back(c);
    // Stable, so canvases with equal sortingOrder stay in the order they were enabled.
    std::stable_sort(out.begin(), out.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    return out;
}

}  // namespace pl
