/*
 * Each function returns a definition with its type's own default member values, ready to adjust.
 */
#include "physics/PhysicsTypes.h"

namespace pl {

WorldDef DefaultWorldDef() { return WorldDef{}; }
BodyDef DefaultBodyDef() { return BodyDef{}; }
ColliderDef DefaultColliderDef() { return ColliderDef{}; }
FixedJointDef DefaultFixedJointDef() { return FixedJointDef{}; }
RopeDef DefaultRopeDef() { return RopeDef{}; }

}  // namespace pl
