/*
 * Switches a body between animated and limp. Both setters store their value and run Apply, which
 * looks at the two together: only Dead with Active is limp, and any other pair gives the body back
 * to the animator. Code that writes the fields directly changes nothing until a setter runs.
 */
#include "level/components/RagdollRig.h"

#include "scene/GameObject.h"
#include "scene/Reflect.h"
#include "tween/Animator.h"
#include "tween/Tweens.h"

namespace plumbline {

void RagdollRig::Describe(pl::Reflect& r) {
    r.Field("state", state);
    r.Field("mode", mode);
    r.Field("limbs", limbs);
    r.Field("limpPose", limpPose);
    r.Field("limpTime", limpTime);
    r.Method("SetState", &RagdollRig::SetState);
    r.Method("SetMode", &RagdollRig::SetMode);
}

void RagdollRig::SetState(RagdollState s) {
    state = s;
    Apply();
}

void RagdollRig::SetMode(RagdollMode m) {
    mode = m;
    Apply();
}

void RagdollRig::Apply() {
    auto* animator = GetComponentInChildren<pl::Animator>(true);
    if (!IsLimp()) {
        if (animator) animator->SetEnabled(true);
        return;
    }
    // The animator would pose the limbs again each frame; a limp body is posed by gravity alone.
    if (animator) animator->SetEnabled(false);
    for (size_t i = 0; i < limbs.size(); ++i) {
        pl::Transform* limb = limbs[i].Get();
        if (!limb) continue;
        // With three limbs and two poses, the third limb turns to (0, 0, 0).
        const pl::Vec3 pose = i < limpPose.size() ? limpPose[i] : pl::Vec3(0.f);
        // Apply can run twice in a row while limp; ending the old tween keeps two from turning the
        // same limb.
        pl::Tweens::KillTweensOf(limb);
        pl::Tweens::LocalRotate(*limb, pose, limpTime);
    }
}

}  // namespace plumbline
