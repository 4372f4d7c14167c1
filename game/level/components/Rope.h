#pragma once
// On a rope mesh: while enabled the mesh flashes white and back, so the player sees which rope
// the held lever drives. Disabling it restores the colour the rope had when the scene started.
#include "base/MathUtil.h"
#include "base/Object.h"
#include "render/Material.h"
#include "time/Behaviour.h"

namespace plumbline {

class Rope : public pl::Behaviour {
    PL_COMPONENT(Rope)
public:
    // Each half of the flash (to white, back to the original colour) and each pause after it.
    static constexpr float kFlashStepTime = 0.4f;

    pl::Ref<pl::Material> mat_suckerPos;
    pl::Color color_ori{1.f, 1.f, 1.f, 1.f};
    pl::Color color_splash{1.f, 1.f, 1.f, 1.f};

    void Describe(pl::Reflect& r) override;
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    pl::Routine WaitPlayCircleAlphaAni(float stepTime);

    // Created enabled: switched off when the scene starts. Created disabled, its Start comes
    // with the first lever hold, which must flash.
    bool stillAtStart_ = false;
};

}  // namespace plumbline
