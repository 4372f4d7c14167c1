/*
 * Describes a single field, playerLevel, to the engine's reflection.
 */
#include "services/SDK_Inter_Zarn.h"

#include "scene/Reflect.h"

namespace plumbline {

void SDK_Inter_Zarn::Describe(pl::Reflect& r) { r.Field("playerLevel", playerLevel); }

}  // namespace plumbline
