/*
 * Supplies a capsule to the shared collider path; each setter stores its value, then calls
 * Refresh() for a live collider.
 */
#include "physics/CapsuleCollider.h"

#include <algorithm>

#include "scene/Reflect.h"

namespace pl {

void CapsuleCollider::Describe(Reflect& r) {
    Collider::Describe(r);
    r.Field("radius", radius_, FieldRange::AtLeast(0));
    r.Field("height", height_, FieldRange::AtLeast(0));
    r.Field("direction", direction_);
}

void CapsuleCollider::SetRadius(float r) {
    radius_ = r;
    Refresh();
}

void CapsuleCollider::SetHeight(float h) {
    height_ = h;
    Refresh();
}

void CapsuleCollider::SetDirection(int axis) {
    direction_ = axis;
    Refresh();
}

void CapsuleCollider::FillShape(ColliderDef& def) const {
    def.shape = ShapeType::Capsule;
    def.radius = radius_;
    def.height = height_;
    // The field is a plain int, so the clamp turns -1 into 0 and 7 into 2 before the cast.
    def.direction = static_cast<Axis>(std::clamp(direction_, 0, 2));
}

}  // namespace pl
