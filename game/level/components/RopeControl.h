#pragma once
// Marks a rope object and names the physics rope it stands for; no behaviour of its own.
#include "base/Object.h"
#include "physics/PhysicsRope.h"
#include "scene/Component.h"

namespace plumbline {

class RopeControl : public pl::Component {
    PL_COMPONENT(RopeControl)
public:
    pl::Ref<pl::PhysicsRope> currentRope;

    void Describe(pl::Reflect& r) override;
};

}  // namespace plumbline
