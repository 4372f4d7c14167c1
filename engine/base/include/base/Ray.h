#pragma once
// A half line in world space. Cameras make unit directions; ray casts accept any length.
#include "base/MathUtil.h"

namespace pl {

struct Ray {
    Vec3 origin{0.f};
    Vec3 direction{0.f, 0.f, 1.f};

    Vec3 At(float distance) const { return origin + direction * distance; }
};

}  // namespace pl
