#pragma once
// A convex collider wrapping a set of points in the object's frame: the `points` given in scene
// data, else the vertices of the object's mesh as told by the provider a drawing library
// registers. Only convex shapes are simulated; a collider marked not convex is wrapped all the
// same, with a warning. Scene data fields: points, convex, isTrigger.
#include <functional>
#include <vector>

#include "physics/Collider.h"

namespace pl {

class GameObject;

class MeshCollider : public Collider {
    PL_COMPONENT(MeshCollider)
public:
    // Gives the vertices of an object's mesh in its own frame (empty when it has none).
    using MeshPoints = std::function<std::vector<Vec3>(const GameObject&)>;
    static void SetMeshPointsProvider(MeshPoints provider);

    void Describe(Reflect& r) override;
    void OnEnable() override;
    const std::vector<Vec3>& points() const { return points_; }
    void SetPoints(std::vector<Vec3> points);
    bool convex() const { return convex_; }

protected:
    void FillShape(ColliderDef& def) const override;

private:
    std::vector<Vec3> points_;
    bool convex_ = true;
};

}  // namespace pl
