#pragma once
// Links the rigid body on its object with the ropes tied to it. With kinematicForRope set the
// ropes follow the body and never pull it (a rope end held by the player). Without a link, or
// with the flag clear, ropes pull the body. Scene data field: kinematicForRope.
#include "scene/Component.h"

namespace pl {

class RopeBodyLink : public Component {
    PL_COMPONENT(RopeBodyLink)
public:
    void Describe(Reflect& r) override;
    void OnEnable() override;
    void OnDisable() override;

    bool kinematicForRope() const { return kinematicForRope_; }
    void SetKinematicForRope(bool held);
    // Whether the body is held for its ropes now (enabled and flagged).
    bool holds() const { return active_ && kinematicForRope_; }

private:
    void Apply();
    bool kinematicForRope_ = false;
    bool active_ = false;
};

}  // namespace pl
