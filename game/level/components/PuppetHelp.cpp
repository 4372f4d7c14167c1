/*
 * At Start, finds the ragdoll rig among its children, unless the scene already set one, and turns
 * it limp.
 */
#include "level/components/PuppetHelp.h"

#include "scene/GameObject.h"
#include "scene/Reflect.h"

namespace plumbline {

void PuppetHelp::Describe(pl::Reflect& r) { r.Field("pu", pu); }

void PuppetHelp::Start() {
    if (!pu) pu.Reset(GetComponentInChildren<RagdollRig>(true));
    if (RagdollRig* rig = pu.Get()) {
        // Limp needs both Dead and Active, so neither call is enough on a rig with the default
        // state and mode.
        rig->SetState(RagdollState::Dead);
        rig->SetMode(RagdollMode::Active);
    }
}

}  // namespace plumbline
