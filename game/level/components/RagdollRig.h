#pragma once
// A person's ragdoll controller: while its state is Alive the animator poses the body; once it
// is Dead in Active mode the animator lets go and the limbs swing down to hang limp.
#include <vector>

#include "base/MathUtil.h"
#include "base/Object.h"
#include "scene/Component.h"
#include "scene/Enum.h"
#include "scene/Transform.h"

namespace plumbline {

PL_ENUM(RagdollState, Alive = 0, Dead = 1)
PL_ENUM(RagdollMode, Active = 0, Kinematic = 1, Disabled = 2)

class RagdollRig : public pl::Component {
    PL_COMPONENT(RagdollRig)
public:
    RagdollState state = RagdollState::Alive;
    RagdollMode mode = RagdollMode::Kinematic;
    // The jointed parts that fall slack, each to the matching entry of `limpPose` (Euler degrees;
    // a missing entry hangs straight).
    std::vector<pl::Ref<pl::Transform>> limbs;
    std::vector<pl::Vec3> limpPose;
    float limpTime = 0.3f;

    void Describe(pl::Reflect& r) override;

    void SetState(RagdollState s);
    void SetMode(RagdollMode m);
    bool IsLimp() const { return state == RagdollState::Dead && mode == RagdollMode::Active; }

private:
    void Apply();
};

}  // namespace plumbline
