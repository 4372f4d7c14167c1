/*
 * Keeps the local pose and the parent and child links of each object, and derives world values
 * from them on demand. Setters store local values and call MarkDirty, which flags the branch
 * below; localToWorldMatrix then rebuilds the cached matrix through the parents when it is next
 * asked for. Reparenting also keeps the World's root list and the active state of the branch in
 * step. Direct writes to the local fields must be followed by MarkDirty, or a stale matrix is
 * returned.
 */
#include "scene/Transform.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/matrix_decompose.hpp>

#include "scene/GameObject.h"
#include "scene/Reflect.h"
#include "scene/World.h"

namespace pl {

void Transform::Describe(Reflect&) {}

void Transform::MarkDirty() {
    ++version_;
    if (worldDirty_) {
        // Children are dirty whenever their parent is, but their versions must still move.
        for (Transform* c : children_) c->MarkDirty();
        return;
    }
    worldDirty_ = true;
    for (Transform* c : children_) c->MarkDirty();
}

// Adds up the counters along the parent chain. MarkDirty also raises the counters of the
// descendants, so moving a parent raises its child's version by 2, one from each counter.
uint64_t Transform::version() const {
    uint64_t v = version_;
    for (const Transform* p = parent_; p; p = p->parent_) v += p->version_;
    return v;
}

void Transform::SetLocalPosition(const Vec3& p) { localPosition_ = p; MarkDirty(); }
void Transform::SetLocalRotation(const Quat& q) { localRotation_ = glm::normalize(q); MarkDirty(); }
void Transform::SetLocalScale(const Vec3& s) { localScale_ = s; MarkDirty(); }

Mat4 Transform::localToWorldMatrix() const {
    if (worldDirty_) {
        Mat4 local = glm::translate(Mat4(1), localPosition_) * glm::mat4_cast(localRotation_) *
                     glm::scale(Mat4(1), localScale_);
        // Scale applies first, then rotation, then translation, then the parent. The recursion
        // cleans the parents before this transform, so a clean transform does not sit under a
        // dirty one.
        world_ = parent_ ? parent_->localToWorldMatrix() * local : local;
        worldDirty_ = false;
    }
    return world_;
}

Mat4 Transform::worldToLocalMatrix() const { return glm::inverse(localToWorldMatrix()); }

Vec3 Transform::position() const { return Vec3(localToWorldMatrix()[3]); }

// Combines the quaternions instead of taking the matrix apart, so scale in the chain does not
// affect the result.
Quat Transform::rotation() const {
    Quat q = localRotation_;
    for (const Transform* p = parent_; p; p = p->parent_) q = p->localRotation_ * q;
    return glm::normalize(q);
}

// Multiplies scales axis by axis and ignores rotations between them, so it is approximate when a
// rotated child sits under a parent scaled unevenly.
Vec3 Transform::lossyScale() const {
    Vec3 s = localScale_;
    for (const Transform* p = parent_; p; p = p->parent_) s *= p->localScale_;
    return s;
}

void Transform::SetPosition(const Vec3& p) {
    localPosition_ = parent_ ? Vec3(parent_->worldToLocalMatrix() * Vec4(p, 1)) : p;
    MarkDirty();
}

void Transform::SetRotation(const Quat& q) {
    // The world rotation is parent * local, so the local one is the parent's inverse * q. The w of
    // 1 used for positions makes the parent's translation count.
    localRotation_ = glm::normalize(parent_ ? glm::inverse(parent_->rotation()) * q : q);
    MarkDirty();
}

void Transform::SetPositionAndRotation(const Vec3& p, const Quat& q) {
    if (parent_) {
        localPosition_ = Vec3(parent_->worldToLocalMatrix() * Vec4(p, 1));
        localRotation_ = glm::normalize(glm::inverse(parent_->rotation()) * q);
    } else {
        localPosition_ = p;
        localRotation_ = glm::normalize(q);
    }
    MarkDirty();
}

Vec3 Transform::TransformPoint(const Vec3& p) const { return Vec3(localToWorldMatrix() * Vec4(p, 1)); }
Vec3 Transform::InverseTransformPoint(const Vec3& p) const { return Vec3(worldToLocalMatrix() * Vec4(p, 1)); }
Vec3 Transform::TransformDirection(const Vec3& d) const { return rotation() * d; }
Vec3 Transform::InverseTransformDirection(const Vec3& d) const { return glm::inverse(rotation()) * d; }

void Transform::Rotate(const Vec3& localEulerDeg) {
    // Multiplying on the right turns about the object's own axes, not the world's.
    SetLocalRotation(localRotation_ * EulerToQuat(localEulerDeg));
}

void Transform::LookAt(const Vec3& target, const Vec3& worldUp) {
    Vec3 f = target - position();
    // A target at the object's own position gives no direction, and normalizing it would divide by
    // zero; the rotation is left alone.
    if (glm::length(f) < 1e-6f) return;
    f = glm::normalize(f);
    SetRotation(glm::quatLookAtLH(f, worldUp));
}

void Transform::DetachFromParent() {
    if (!parent_) return;
    auto& sib = parent_->children_;
    sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
    parent_ = nullptr;
}

void Transform::SetParent(Transform* p, bool worldPositionStays) {
    if (p == parent_) return;
    if (p && (p == this || p->IsChildOf(this))) return;  // would make a cycle
    // The world pose and active state are read before the links change, since afterwards they
    // would come from the new parent.
    const Vec3 wp = position();
    const Quat wr = rotation();
    const Vec3 ws = lossyScale();
    GameObject& go = gameObject();
    const bool wasActive = go.activeInHierarchy();
    if (!parent_) go.world().SetRoot(&go, false);
    DetachFromParent();
    parent_ = p;
    if (p) p->children_.push_back(this);
    else go.world().SetRoot(&go, true);
    if (worldPositionStays) {
        if (p) {
            localPosition_ = Vec3(p->worldToLocalMatrix() * Vec4(wp, 1));
            localRotation_ = glm::normalize(glm::inverse(p->rotation()) * wr);
            const Vec3 ps = p->lossyScale();
            // For a world scale of 6 under a parent scale of 2, the local scale becomes 3. An axis
            // where the parent's scale is 0 cannot be divided and takes the world scale as it is.
            localScale_ = Vec3(ps.x ? ws.x / ps.x : ws.x, ps.y ? ws.y / ps.y : ws.y, ps.z ? ws.z / ps.z : ws.z);
        } else {
            localPosition_ = wp;
            localRotation_ = wr;
            localScale_ = ws;
        }
    }
    // Needed even when the local values are untouched, because the new parent chain gives a
    // different world matrix.
    MarkDirty();
    const bool nowActive = go.activeInHierarchy();
    if (wasActive != nowActive) go.PropagateActive(nowActive);
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= childCount()) return nullptr;
    return children_[static_cast<size_t>(index)];
}

int Transform::GetSiblingIndex() const {
    if (!parent_) return 0;
    auto& s = parent_->children_;
    return static_cast<int>(std::find(s.begin(), s.end(), this) - s.begin());
}

void Transform::SetSiblingIndex(int index) {
    if (!parent_) return;
    auto& s = parent_->children_;
    s.erase(std::remove(s.begin(), s.end(), this), s.end());
    // Clamped after the removal: among 4 siblings, index 9 becomes 3, the last place.
    // SetAsLastSibling relies on this.
    index = std::clamp(index, 0, static_cast<int>(s.size()));
    s.insert(s.begin() + index, this);
}

void Transform::SetAsLastSibling() { SetSiblingIndex(1 << 30); }

// Walks down one name at a time, taking the first child of that name without going back to a later
// namesake. Empty parts are skipped, so "a//b" equals "a/b", and an empty path gives this
// transform.
Transform* Transform::Find(std::string_view path) const {
    const Transform* cur = this;
    while (!path.empty()) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        if (part.empty()) continue;
        const Transform* next = nullptr;
        for (Transform* c : cur->children_)
            if (c->gameObject().name() == part) { next = c; break; }
        if (!next) return nullptr;
        cur = next;
    }
    return const_cast<Transform*>(cur);
}

Transform* Transform::root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return t;
}

// Counts a transform as a child of itself.
bool Transform::IsChildOf(const Transform* other) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == other) return true;
    return false;
}

}  // namespace pl
