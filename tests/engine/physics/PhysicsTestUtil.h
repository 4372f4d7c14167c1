/*
 * Builds a body with one box or ball collider in a single call, and adds helpers to measure
 * rotation, check for finite values and run a world for a time in seconds. The builders return the
 * body id, so a test reaches the collider through the world.
 */
#pragma once
// Small builders shared by the physics tests.
#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "physics/PhysicsWorld.h"

namespace pl::test {

constexpr float kDegPerRad = 57.2957795f;

inline BodyId AddBox(PhysicsWorld& w, BodyType type, const Vec3& pos, const Vec3& size, float mass = 1.0f,
                     int layer = kDefaultLayer) {
    BodyDef bd = DefaultBodyDef();
    bd.type = type;
    bd.pose.position = pos;
    bd.mass = mass;
    const BodyId b = w.CreateBody(bd);
    ColliderDef cd = DefaultColliderDef();
    cd.shape = ShapeType::Box;
    cd.size = size;
    cd.layer = layer;
    w.CreateCollider(b, cd);
    return b;
}

inline BodyId AddBall(PhysicsWorld& w, BodyType type, const Vec3& pos, float radius, float mass = 1.0f,
                      int layer = kDefaultLayer) {
    BodyDef bd = DefaultBodyDef();
    bd.type = type;
    bd.pose.position = pos;
    bd.mass = mass;
    const BodyId b = w.CreateBody(bd);
    ColliderDef cd = DefaultColliderDef();
    cd.shape = ShapeType::Sphere;
    cd.radius = radius;
    cd.layer = layer;
    w.CreateCollider(b, cd);
    return b;
}

// Angle in degrees between two orientations.
inline float AngleBetween(const Quat& a, const Quat& b) {
    // A quaternion and its negative are the same rotation, hence the absolute value. Rounding can
    // lift the dot product just above 1, where acos would return NaN, hence the cap.
    const float d = std::min(1.0f, std::abs(glm::dot(glm::normalize(a), glm::normalize(b))));
    return 2.0f * std::acos(d) * kDegPerRad;
}

inline bool Finite(const Vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

inline void Simulate(PhysicsWorld& w, float seconds) {
    // Rounds to the nearest step count, because 0.3 s over a 1/60 s step may come out just under
    // 18 and a plain cast would then lose a step.
    const int steps = static_cast<int>(std::lround(seconds / w.FixedStep()));
    for (int i = 0; i < steps; ++i) w.StepFixed();
}

}  // namespace pl::test
