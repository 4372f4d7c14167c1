#pragma once
// The second play of step 2 that some two-step levels add: its targets, camera positions and
// character, read by the level controller, and an object shown when it begins.
#include "base/Object.h"
#include "core/Singleton.h"
#include "level/components/PlayerControl.h"
#include "scene/Transform.h"

namespace plumbline {

class StepExpand : public Singleton<StepExpand> {
    PL_COMPONENT(StepExpand)
public:
    pl::Ref<pl::Transform> tar_1, tar_2;
    pl::Ref<pl::Transform> trans_came_hang, trans_came_balance;
    // Held as a plain component reference, the form the level controller reads it in.
    pl::Ref<pl::Component> playerControl_new;
    pl::Ref<pl::Transform> trans_active;
    bool isActive = false;
    bool IsFirstPlayStep2 = true;
    bool isNeedForceResetPos = false;

    void Describe(pl::Reflect& r) override;

    // Shows `trans_active` when `isActive` is set and the object still exists.
    void DoSth();

    PlayerControl* playerControl() const { return dynamic_cast<PlayerControl*>(playerControl_new.Get()); }
};

}  // namespace plumbline
