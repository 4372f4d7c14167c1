/*
 * Exposes the physics rope reference to reflection under the name currentRope.
 */
#include "level/components/RopeControl.h"

#include "scene/Reflect.h"

namespace plumbline {

void RopeControl::Describe(pl::Reflect& r) { r.Field("currentRope", currentRope); }

}  // namespace plumbline
