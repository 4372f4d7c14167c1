/*
 * Supplies a convex hull to the shared collider path, from the component's own points or, when it
 * has none, from a provider shared by the whole class.
 */
#include "physics/MeshCollider.h"

#include "base/Log.h"
#include "scene/GameObject.h"
#include "scene/Reflect.h"

namespace pl {
namespace {
MeshCollider::MeshPoints& Provider() {
    // A function-local static is built on first use, so a provider can be set even during static
    // initialization.
    static MeshCollider::MeshPoints provider;
    return provider;
}
}  // namespace

void MeshCollider::SetMeshPointsProvider(MeshPoints provider) { Provider() = std::move(provider); }

void MeshCollider::Describe(Reflect& r) {
    Collider::Describe(r);
    r.Field("points", points_);
    r.Field("convex", convex_);
}

void MeshCollider::SetPoints(std::vector<Vec3> points) {
    points_ = std::move(points);
    Refresh();
}

void MeshCollider::OnEnable() {
    if (!convex_)
        log::Warn("MeshCollider on '{}': only convex shapes are simulated; using the convex hull",
                  gameObject().name());
    Collider::OnEnable();
}

void MeshCollider::FillShape(ColliderDef& def) const {
    def.shape = ShapeType::ConvexHull;
    // With neither source, def.points is left untouched.
    if (!points_.empty()) def.points = points_;
    else if (Provider()) def.points = Provider()(gameObject());
}

}  // namespace pl
