#pragma once
// Math types and the conversions the game reads (Euler angles in degrees, 0..360).
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace pl {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;

struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    bool operator==(const Color&) const = default;
    Vec4 vec() const { return {r, g, b, a}; }
};

// Rotation from Euler angles in degrees, applied Z, then X, then Y (the engine convention the
// game data is written in).
Quat EulerToQuat(const Vec3& degrees);
// Euler angles in degrees, each wrapped into [0, 360).
Vec3 QuatToEuler(const Quat& q);
// Wraps an angle in degrees into [0, 360).
float WrapAngle360(float deg);
// Wraps an angle in degrees into (-180, 180].
float WrapAngle180(float deg);

// Linear interpolation and clamped 0..1.
inline float Clamp01(float v) { return v < 0 ? 0 : (v > 1 ? 1 : v); }
inline float Lerp(float a, float b, float t) { return a + (b - a) * t; }

}  // namespace pl
