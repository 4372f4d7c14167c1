#pragma once
// Keeps `transMe` on the world pose of `follow`; it appears (scale 0 to `scaleY`) a moment
// after being enabled, once the followed body has settled.
#include "base/Object.h"
#include "scene/Transform.h"
#include "time/Behaviour.h"

namespace plumbline {

class FollowPhisical : public pl::Behaviour {
    PL_COMPONENT(FollowPhisical)
public:
    static constexpr float kShowDelay = 0.3f;

    pl::Ref<pl::Transform> transMe;
    pl::Ref<pl::Transform> follow;
    float scaleY = 2.71f;

    void Describe(pl::Reflect& r) override;
    void OnEnable() override;
    void Start() override;
    void Update() override;

private:
    pl::Routine WaitShow();
    void SetScale(float s);
};

}  // namespace plumbline
