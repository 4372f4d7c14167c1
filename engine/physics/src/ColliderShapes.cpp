/*
 * Checks a ColliderDef, builds the matching Bullet shape and measures its volume. Scale is baked
 * into the shape's dimensions here, so ColliderOffset() carries just rotation and centre. The same
 * scaling helpers serve building and volume, so the two agree. Run ValidateColliderDef() first,
 * because the other functions do not repeat its checks.
 */
#include "ColliderShapes.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <BulletCollision/CollisionShapes/btCapsuleShape.h>
#include <BulletCollision/CollisionShapes/btConvexHullShape.h>
#include <BulletCollision/CollisionShapes/btSphereShape.h>
#include <fmt/format.h>

#include "BulletMath.h"

namespace pl {
namespace {

constexpr float kPi = 3.14159265358979f;

bool Finite(const Vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

Vec3 AbsScale(const ColliderDef& d) { return glm::abs(d.scale); }

// A sphere or capsule stays round under uneven scale by taking the largest factor that applies.
// For a capsule that is the larger of the two axes across it: along Y with radius 0.5 and scale
// (2, 5, 3), the radius is 0.5 * 3 = 1.5.
float ScaledRadius(const ColliderDef& d) {
    const Vec3 s = AbsScale(d);
    switch (d.shape) {
        case ShapeType::Sphere: return d.radius * std::max({s.x, s.y, s.z});
        case ShapeType::Capsule:
            switch (d.direction) {
                case Axis::X: return d.radius * std::max(s.y, s.z);
                case Axis::Y: return d.radius * std::max(s.x, s.z);
                case Axis::Z: return d.radius * std::max(s.x, s.y);
            }
            break;
        default: break;
    }
    return d.radius;
}

// Length of the capsule's straight middle; a capsule shorter than its two caps is a sphere.
float ScaledCylinder(const ColliderDef& d) {
    const Vec3 s = AbsScale(d);
    const float axisScale = d.direction == Axis::X ? s.x : (d.direction == Axis::Y ? s.y : s.z);
    // The height includes both caps: height 2 and radius 0.5 at unit scale leave 2 - 1 = 1, while
    // height 0.5 would leave -0.5 and gives 0.
    return std::max(0.0f, d.height * axisScale - 2.0f * ScaledRadius(d));
}

}  // namespace

void ValidateColliderDef(const ColliderDef& d) {
    auto fail = [](const std::string& what) { throw std::invalid_argument("collider: " + what); };
    if (!Finite(d.center)) fail("center must be finite");
    if (!Finite(d.scale)) fail("scale must be finite");
    if (d.layer < 0 || d.layer >= kLayerCount)
        fail(fmt::format("layer {} is outside 0..{}", d.layer, kLayerCount - 1));
    switch (d.shape) {
        case ShapeType::Box:
            if (!Finite(d.size) || d.size.x < 0 || d.size.y < 0 || d.size.z < 0)
                fail(fmt::format("box size ({}, {}, {}) must be finite and not negative", d.size.x,
                                 d.size.y, d.size.z));
            break;
        case ShapeType::Sphere:
            // Written as a negated comparison so that NaN, which is not greater than anything, is
            // rejected too.
            if (!(d.radius > 0) || !std::isfinite(d.radius))
                fail(fmt::format("sphere radius {} must be positive", d.radius));
            break;
        case ShapeType::Capsule:
            if (!(d.radius > 0) || !std::isfinite(d.radius))
                fail(fmt::format("capsule radius {} must be positive", d.radius));
            if (!(d.height >= 0) || !std::isfinite(d.height))
                fail(fmt::format("capsule height {} must not be negative", d.height));
            break;
        case ShapeType::ConvexHull:
            if (d.points.empty()) fail("convex hull needs at least one point");
            for (size_t i = 0; i < d.points.size(); ++i)
                if (!Finite(d.points[i])) fail(fmt::format("convex hull point {} is not finite", i));
            break;
    }
    // A radius can be positive and still scale to zero, such as a Y capsule under scale (0, 1, 0).
    // Boxes are let through because BuildShape() widens their edges.
    if (d.shape != ShapeType::ConvexHull && ScaledRadius(d) <= 0 && d.shape != ShapeType::Box)
        fail("scale must not flatten the shape to nothing");
}

std::unique_ptr<btCollisionShape> BuildShape(const ColliderDef& d) {
    switch (d.shape) {
        case ShapeType::Box: {
            // Bullet takes half extents. The minimum applies to the scaled full edge, so a box of
            // (2, 0, 2) at unit scale gets halves of (1, 0.0005, 1).
            const Vec3 half = glm::max(d.size * AbsScale(d), Vec3(kMinBoxEdge)) * 0.5f;
            return std::make_unique<btBoxShape>(ToBt(half));
        }
        case ShapeType::Sphere:
            return std::make_unique<btSphereShape>(ScaledRadius(d));
        case ShapeType::Capsule: {
            const float r = ScaledRadius(d), h = ScaledCylinder(d);
            switch (d.direction) {
                case Axis::X: return std::make_unique<btCapsuleShapeX>(r, h);
                case Axis::Y: return std::make_unique<btCapsuleShape>(r, h);
                case Axis::Z: return std::make_unique<btCapsuleShapeZ>(r, h);
            }
            break;
        }
        case ShapeType::ConvexHull: {
            auto hull = std::make_unique<btConvexHullShape>();
            // Signed scale is used here, since a negative factor mirrors a hull, while the other
            // shapes look the same mirrored. Passing false puts off the bounds update to the
            // single call after the loop.
            for (const Vec3& p : d.points) hull->addPoint(ToBt(p * d.scale), false);
            hull->recalcLocalAabb();
            hull->setMargin(kConvexHullMargin);
            return hull;
        }
    }
    // Reached when the shape or the capsule direction holds a value outside its enum.
    throw std::invalid_argument("collider: unknown shape type");
}

float ShapeVolume(const ColliderDef& d) {
    switch (d.shape) {
        case ShapeType::Box: {
            const Vec3 s = glm::max(d.size * AbsScale(d), Vec3(kMinBoxEdge));
            return s.x * s.y * s.z;
        }
        case ShapeType::Sphere: {
            const float r = ScaledRadius(d);
            return 4.0f / 3.0f * kPi * r * r * r;
        }
        case ShapeType::Capsule: {
            const float r = ScaledRadius(d), h = ScaledCylinder(d);
            return kPi * r * r * h + 4.0f / 3.0f * kPi * r * r * r;
        }
        case ShapeType::ConvexHull: {
            Vec3 lo(std::numeric_limits<float>::max()), hi(-std::numeric_limits<float>::max());
            for (const Vec3& p : d.points) {
                lo = glm::min(lo, p * d.scale);
                hi = glm::max(hi, p * d.scale);
            }
            // The widening keeps a flat or single-point hull from having zero volume; one point
            // gives 1e-3 cubed, or 1e-9.
            const Vec3 e = glm::max(hi - lo, Vec3(kMinBoxEdge));
            return e.x * e.y * e.z;
        }
    }
    return 0.0f;
}

btTransform ColliderOffset(const ColliderDef& d) {
    return btTransform(ToBt(glm::normalize(d.rotation)), ToBt(d.center));
}

}  // namespace pl
