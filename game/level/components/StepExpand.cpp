/*
 * Holds the data for a second play of step 2 and exposes it, together with DoSth, to reflection.
 * DoSth is the one action here; the rest is read from outside.
 */
#include "level/components/StepExpand.h"

#include "scene/GameObject.h"
#include "scene/Reflect.h"

namespace plumbline {

void StepExpand::Describe(pl::Reflect& r) {
    r.Field("tar_1", tar_1);
    r.Field("tar_2", tar_2);
    r.Field("trans_came_hang", trans_came_hang);
    r.Field("trans_came_balance", trans_came_balance);
    r.Field("playerControl_new", playerControl_new);
    r.Field("trans_active", trans_active);
    r.Field("isActive", isActive);
    r.Field("IsFirstPlayStep2", IsFirstPlayStep2);
    r.Field("isNeedForceResetPos", isNeedForceResetPos);
    r.Method("DoSth", &StepExpand::DoSth);
}

void StepExpand::DoSth() {
    // Only ever switches the object on; nothing here hides it again, and a repeated call is
    // harmless.
    if (isActive && trans_active) trans_active->gameObject().SetActive(true);
}

}  // namespace plumbline
