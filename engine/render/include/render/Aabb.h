/*
 * Grows a box from points or other boxes, starting from an inverted state that counts as empty and
 * that merging and transforming pass over.
 */
#pragma once
// Axis-aligned bounding box.
#include <algorithm>
#include <limits>

#include "base/MathUtil.h"

namespace pl {

struct Aabb {
    // Min starts above max, so the first point added becomes both corners.
    Vec3 min{std::numeric_limits<float>::max()};
    Vec3 max{std::numeric_limits<float>::lowest()};

    bool Empty() const { return min.x > max.x; }
    Vec3 Center() const { return (min + max) * 0.5f; }
    Vec3 Size() const { return max - min; }
    void Add(const Vec3& p) {
        min = glm::min(min, p);
        max = glm::max(max, p);
    }
    void Add(const Aabb& o) {
        // An empty box's corners are the float extremes; adding them would stretch this box over
        // the whole range.
        if (o.Empty()) return;
        Add(o.min);
        Add(o.max);
    }
    // The box enclosing this box after an affine transform.
    Aabb Transformed(const Mat4& m) const {
        Aabb out;
        if (Empty()) return out;
        for (int i = 0; i < 8; ++i) {
            // Bits 0, 1 and 2 of i choose max on x, y and z: i = 5 gives (max.x, min.y, max.z).
            Vec3 c{(i & 1) ? max.x : min.x, (i & 2) ? max.y : min.y, (i & 4) ? max.z : min.z};
            out.Add(Vec3(m * Vec4(c, 1.f)));
        }
        return out;
    }
};

}  // namespace pl
