#pragma once
// The nearest collider a ray met.
#include "base/MathUtil.h"

namespace pl {

class Collider;
class Rigidbody;
class Transform;

struct RaycastHit {
    Collider* collider = nullptr;
    Rigidbody* rigidbody = nullptr;  // the collider's rigid body, if any
    Transform* transform = nullptr;  // that rigid body's transform, else the collider's
    Vec3 point{0.0f};
    Vec3 normal{0.0f};
    float distance = 0.0f;
};

}  // namespace pl
