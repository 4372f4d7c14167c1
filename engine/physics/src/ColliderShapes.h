#pragma once
// Bullet shapes for collider definitions, and the measures the world derives from them.
#include <memory>

#include <BulletCollision/CollisionShapes/btCollisionShape.h>
#include <LinearMath/btTransform.h>

#include "physics/PhysicsTypes.h"

namespace pl {

// Margin of convex hulls. Bullet grows a hull outwards by its margin, so it is kept small to
// leave small hulls their size.
constexpr float kConvexHullMargin = 0.005f;
// Smallest box edge; a zero edge (a plate) is widened to this.
constexpr float kMinBoxEdge = 1e-3f;

// Throws std::invalid_argument naming the field when the definition cannot make a shape.
void ValidateColliderDef(const ColliderDef& def);
// The scaled shape of a valid definition.
std::unique_ptr<btCollisionShape> BuildShape(const ColliderDef& def);
// Volume of the scaled shape (a hull counts its bounding box); weights the centre of mass.
float ShapeVolume(const ColliderDef& def);
// The collider's rigid offset in its body's frame.
btTransform ColliderOffset(const ColliderDef& def);

}  // namespace pl
