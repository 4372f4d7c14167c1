#pragma once
// What OnCollisionEnter receives: the other side of a new contact, seen from the receiving
// object.
#include "base/MathUtil.h"

namespace pl {

class Collider;
class GameObject;
class Rigidbody;
class Transform;

class Collision {
public:
    Collider* collider = nullptr;      // the other collider
    Rigidbody* rigidbody = nullptr;    // the rigid body it belongs to, if any
    Transform* transform = nullptr;    // that rigid body's transform, else the collider's
    GameObject* gameObject = nullptr;  // the object of `transform`
    Vec3 point{0.0f};                  // where they touch
    Vec3 normal{0.0f};                 // from the other collider towards the receiver
    Vec3 relativeVelocity{0.0f};       // receiver's velocity minus the other's, before the impact
};

}  // namespace pl
