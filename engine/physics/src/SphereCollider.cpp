/*
 * Supplies the sphere shape for Collider. SetRadius stores the radius before calling Refresh, and
 * FillShape copies it into the definition.
 */
#include "physics/SphereCollider.h"

#include "scene/Reflect.h"

namespace pl {

void SphereCollider::Describe(Reflect& r) {
    Collider::Describe(r);
    r.Field("radius", radius_, FieldRange::AtLeast(0));
}

void SphereCollider::SetRadius(float r) {
    radius_ = r;
    Refresh();
}

void SphereCollider::FillShape(ColliderDef& def) const {
    def.shape = ShapeType::Sphere;
    def.radius = radius_;
}

}  // namespace pl
