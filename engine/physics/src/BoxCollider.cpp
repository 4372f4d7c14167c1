/*
 * Supplies a box of full edge lengths to the shared collider path; SetSize() calls Refresh() so a
 * live collider follows.
 */
#include "physics/BoxCollider.h"

#include "scene/Reflect.h"

namespace pl {

void BoxCollider::Describe(Reflect& r) {
    Collider::Describe(r);
    r.Field("size", size_, FieldRange::AtLeast(0));
}

void BoxCollider::SetSize(const Vec3& s) {
    size_ = s;
    Refresh();
}

void BoxCollider::FillShape(ColliderDef& def) const {
    def.shape = ShapeType::Box;
    def.size = size_;
}

}  // namespace pl
