/*
 * Computes rects from anchors, pivot and size, and keeps each Transform's local position in step
 * with them. The Transform holds the real position; the anchored position is derived from it,
 * except for a value not yet applied, which is written to the Transform first. SyncWith does this
 * for one element, and SyncBranch carries the resulting rects down to the children. The setters
 * sync only their own element, so children are repositioned at their own next sync.
 */
#include "ui/RectTransform.h"

#include <algorithm>

#include "scene/Reflect.h"
#include "ui/Canvas.h"

namespace pl {

RectTransform& RectTransform::Of(GameObject& go) {
    if (auto* rt = go.GetComponent<RectTransform>()) return *rt;
    return *go.AddComponent<RectTransform>();
}

void RectTransform::Describe(Reflect& r) {
    r.Field("anchorMin", anchorMin_);
    r.Field("anchorMax", anchorMax_);
    r.Field("pivot", pivot_);
    r.Field("sizeDelta", sizeDelta_);
    r.Field("anchoredPosition", anchored_);
}

void RectTransform::Awake() { SyncBranch(); }

// ---- layout ----

bool RectTransform::DrivenByCanvas() const {
    const Canvas* c = GetComponent<Canvas>();
    return c && c->isRootCanvas();
}

// With no parent rect, or on a root canvas, the parent counts as empty, so the size is sizeDelta
// alone.
Rect RectTransform::parentRect() {
    Transform* p = transform().parent();
    if (!p || DrivenByCanvas()) return {};
    if (auto* prt = p->gameObject().GetComponent<RectTransform>()) return prt->rect();
    return {};
}

// Anchors 0 to 1 in a parent 400 wide with a sizeDelta of -20 give 380; equal anchors give
// sizeDelta itself.
Vec2 RectTransform::SizeIn(const Rect& parent) const {
    return (anchorMax_ - anchorMin_) * parent.size() + sizeDelta_;
}

Vec2 RectTransform::AnchorReference(const Rect& parent) const {
    const Vec2 lo = parent.min() + anchorMin_ * parent.size();
    const Vec2 hi = parent.min() + anchorMax_ * parent.size();
    return glm::mix(lo, hi, pivot_);
}

Rect RectTransform::rect() {
    const Vec2 size = SizeIn(parentRect());
    return {-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
}

// If the reference moves from 100 to 150, a local x of 120 becomes 170 and the anchored 20 is
// kept. After a change of parent the local position stays instead, and the anchored value is
// worked out anew.
Rect RectTransform::SyncWith(const Rect& parent) {
    const Vec2 size = SizeIn(parent);
    const Rect own{-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
    if (DrivenByCanvas()) return own;
    Transform& t = transform();
    const Vec2 ref = AnchorReference(parent);
    Vec3 lp = t.localPosition();
    if (anchored_.unapplied) {
        lp.x = ref.x + anchored_.value.x;
        lp.y = ref.y + anchored_.value.y;
        t.SetLocalPosition(lp);
        anchored_.unapplied = false;
    } else if (synced_ && lastParent_ == t.parent() && ref != lastReference_) {
        // The anchors moved under the element: it keeps its anchored position.
        lp.x += ref.x - lastReference_.x;
        lp.y += ref.y - lastReference_.y;
        t.SetLocalPosition(lp);
    }
    lastReference_ = ref;
    lastParent_ = t.parent();
    synced_ = true;
    // Kept current so that copies and listings read what the Transform says.
    anchored_.value = Vec2(lp) - ref;
    return own;
}

void RectTransform::Sync() { SyncWith(parentRect()); }

void RectTransform::SyncChildren(Transform& t, const Rect& rect) {
    for (Transform* c : t.children()) {
        if (auto* rt = c->gameObject().GetComponent<RectTransform>()) {
            const Rect r = rt->SyncWith(rect);
            SyncChildren(*c, r);
        } else {
            // A child without a RectTransform has no rect to pass on, so elements below it lay out
            // against an empty one.
            SyncChildren(*c, Rect{});
        }
    }
}

void RectTransform::SyncBranch() {
    const Rect r = SyncWith(parentRect());
    SyncChildren(transform(), r);
}

// ---- setters ----

void RectTransform::SetAnchorMin(Vec2 a) {
    // The first Sync takes in moves made directly on the Transform while the old anchors still
    // hold; the second shifts the element to the new reference. The other layout setters follow
    // the same order.
    Sync();
    anchorMin_ = a;
    Sync();
}

void RectTransform::SetAnchorMax(Vec2 a) {
    Sync();
    anchorMax_ = a;
    Sync();
}

void RectTransform::SetAnchors(Vec2 min, Vec2 max) {
    Sync();
    anchorMin_ = min;
    anchorMax_ = max;
    Sync();
}

void RectTransform::SetPivot(Vec2 p) {
    Sync();
    pivot_ = p;
    Sync();
}

void RectTransform::SetSizeDelta(Vec2 s) {
    Sync();
    sizeDelta_ = s;
    Sync();
}

// The inverse of SizeIn: stretched across a parent 400 wide, a wanted width of 380 stores -20.
void RectTransform::SetSize(Vec2 size) { SetSizeDelta(size - (anchorMax_ - anchorMin_) * parentRect().size()); }

Vec2 RectTransform::anchoredPosition() {
    Sync();
    return anchored_.value;
}

void RectTransform::SetAnchoredPosition(Vec2 p) {
    // Brings lastReference_ up to date, which the new position is measured from.
    Sync();
    if (DrivenByCanvas()) return;
    Vec3 lp = transform().localPosition();
    lp.x = lastReference_.x + p.x;
    lp.y = lastReference_.y + p.y;
    transform().SetLocalPosition(lp);
    anchored_.value = p;
}

// ---- corners ----

std::array<Vec3, 4> RectTransform::GetWorldCorners() {
    // Corners run bottom-left, top-left, top-right, bottom-right, and the other corner methods
    // keep that order.
    Sync();
    const Rect r = rect();
    const Transform& t = transform();
    return {t.TransformPoint({r.x, r.y, 0.f}), t.TransformPoint({r.x, r.y + r.height, 0.f}),
            t.TransformPoint({r.x + r.width, r.y + r.height, 0.f}), t.TransformPoint({r.x + r.width, r.y, 0.f})};
}

std::array<Vec2, 4> RectTransform::GetScreenCorners() {
    const auto w = GetWorldCorners();
    return {Vec2(w[0]), Vec2(w[1]), Vec2(w[2]), Vec2(w[3])};
}

std::array<Vec2, 4> RectTransform::GetCanvasCorners() {
    const auto w = GetWorldCorners();
    Canvas* c = rootCanvas();
    if (!c) return GetScreenCorners();
    const Rect cr = c->rectTransform().rect();
    std::array<Vec2, 4> out;
    // Measured from the canvas's bottom-left corner: on a centred canvas 1080 wide, a local x of 0
    // becomes 540.
    for (size_t i = 0; i < 4; ++i) out[i] = Vec2(c->transform().InverseTransformPoint(w[i])) - cr.min();
    return out;
}

// The upright box around the four corners, so a rotated element gets a larger rect than its own.
Rect RectTransform::ScreenRect() {
    const auto c = GetScreenCorners();
    Vec2 lo = c[0], hi = c[0];
    for (const Vec2& p : c) {
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

Canvas* RectTransform::rootCanvas() const {
    Canvas* found = nullptr;
    // Walks on past the first match, so the topmost canvas wins; null if there is none.
    for (const Transform* t = &transform(); t; t = t->parent())
        if (auto* c = t->gameObject().GetComponent<Canvas>()) found = c;
    return found;
}

}  // namespace pl
