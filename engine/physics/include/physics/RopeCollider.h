#pragma once
// While enabled, rope chains that collide lie on the colliders of its object instead of
// passing through them.
#include "scene/Component.h"

namespace pl {

class RopeCollider : public Component {
    PL_COMPONENT(RopeCollider)
public:
    void OnEnable() override;
    void OnDisable() override;
    bool active() const { return active_; }

private:
    void Apply();
    bool active_ = false;
};

}  // namespace pl
