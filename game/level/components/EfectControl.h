#pragma once
// A particle effect that shrinks away: its start-size range is tweened to zero, so particles
// emitted later are ever smaller.
#include "base/Object.h"
#include "scene/Component.h"

namespace pl { class ParticleSystem; }

namespace plumbline {

class EfectControl : public pl::Component {
    PL_COMPONENT(EfectControl)
public:
    static constexpr float kDefaultChangeTime = 3.f;

    pl::Ref<pl::ParticleSystem> par;
    float minValue = 0, maxValue = 0;
    float time_change = kDefaultChangeTime;

    void Describe(pl::Reflect& r) override;
    void Start() override;
    void Update() override;
};

}  // namespace plumbline
