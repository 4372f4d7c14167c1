#pragma once
// Sets the rest length of the PhysicsRope on its own object, in effect from the next physics
// step. Method: SetRestLength(length).
#include "scene/Component.h"

namespace pl {

class PhysicsRope;

class RopeCursor : public Component {
    PL_COMPONENT(RopeCursor)
public:
    void Describe(Reflect& r) override;
    PhysicsRope* rope() const;
    // The rope's rest length (0 without a rope).
    float restLength() const;
    // Sets the rope's rest length, clamped at zero.
    void SetRestLength(float length);
};

}  // namespace pl
