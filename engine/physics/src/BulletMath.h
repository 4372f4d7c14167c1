/*
 * Copies vectors, quaternions and poses between the two libraries component by component, with
 * axes and units left as they are.
 */
#pragma once
// Conversions between our glm types and Bullet's.
#include <LinearMath/btTransform.h>

#include "physics/PhysicsTypes.h"

namespace pl {

inline btVector3 ToBt(const Vec3& v) { return {v.x, v.y, v.z}; }
inline btQuaternion ToBt(const Quat& q) { return {q.x, q.y, q.z, q.w}; }
inline btTransform ToBt(const Pose& p) { return btTransform(ToBt(p.rotation), ToBt(p.position)); }
inline Vec3 ToVec3(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
// Quat takes w first here, while btQuaternion takes it last.
inline Quat ToQuat(const btQuaternion& q) { return Quat(q.w(), q.x(), q.y(), q.z()); }
inline Pose ToPose(const btTransform& t) { return {ToVec3(t.getOrigin()), ToQuat(t.getRotation())}; }

}  // namespace pl
