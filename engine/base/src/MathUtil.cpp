/*
 * Converts between Euler degrees and quaternions in one fixed order; the product in EulerToQuat
 * and the formulas in QuatToEuler must change together.
 */
#include "base/MathUtil.h"

#include <cmath>

namespace pl {

Quat EulerToQuat(const Vec3& d) {
    const Vec3 r = glm::radians(d);
    const Quat qx = glm::angleAxis(r.x, Vec3(1, 0, 0));
    const Quat qy = glm::angleAxis(r.y, Vec3(0, 1, 0));
    const Quat qz = glm::angleAxis(r.z, Vec3(0, 0, 1));
    return glm::normalize(qy * qx * qz);
}

Vec3 QuatToEuler(const Quat& qin) {
    const Quat q = glm::normalize(qin);
    // Inverse of R = Ry * Rx * Rz.
    const float sinx = 2.f * (q.w * q.x - q.y * q.z);
    float x, y, z;
    // Within about 0.26 degrees of straight up or down, Y and Z turn about the same axis, so Y
    // takes the whole turn: (90, 30, 10) reads back as (90, 20, 0).
    if (std::fabs(sinx) >= 0.99999f) {
        x = std::copysign(glm::half_pi<float>(), sinx);
        y = 2.f * std::atan2(q.y, q.w);
        z = 0.f;
    } else {
        x = std::asin(sinx);
        y = std::atan2(2.f * (q.w * q.y + q.x * q.z), 1.f - 2.f * (q.x * q.x + q.y * q.y));
        z = std::atan2(2.f * (q.w * q.z + q.x * q.y), 1.f - 2.f * (q.x * q.x + q.z * q.z));
    }
    return {WrapAngle360(glm::degrees(x)), WrapAngle360(glm::degrees(y)), WrapAngle360(glm::degrees(z))};
}

float WrapAngle360(float deg) {
    float r = std::fmod(deg, 360.f);
    if (r < 0) r += 360.f;
    // Adding 360 to a tiny negative remainder can round to exactly 360, which must become 0.
    if (r >= 360.f) r -= 360.f;
    return r;
}

float WrapAngle180(float deg) {
    float r = WrapAngle360(deg);
    return r > 180.f ? r - 360.f : r;
}

}  // namespace pl
