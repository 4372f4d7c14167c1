/*
 * Exposes the player level to reflection under the field's own name.
 */
#include "services/SDK_Banner_Zarn.h"

#include "scene/Reflect.h"

namespace plumbline {

void SDK_Banner_Zarn::Describe(pl::Reflect& r) { r.Field("playerLevel", playerLevel); }

}  // namespace plumbline
