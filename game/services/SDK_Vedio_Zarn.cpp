/*
 * Describes the component's only field, playerLevel, to the engine's reflection.
 */
#include "services/SDK_Vedio_Zarn.h"

#include "scene/Reflect.h"

namespace plumbline {

void SDK_Vedio_Zarn::Describe(pl::Reflect& r) { r.Field("playerLevel", playerLevel); }

}  // namespace plumbline
