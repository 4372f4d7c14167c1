#pragma once
// Aims a hint hand's demonstrated drag at the scene itself: each frame the hand's start point
// sits on the rope end's place on screen, and its end point where a finger must let go for the
// steered end to land on the target (the finger steers a point above itself). The level camera
// is fitted to the window and moves with the load, so a path fixed in canvas units would show a
// drag that misses.
//
// Scene data fields: hand (the DirectorControl's object), from (the rope end), to (its target).
#include "base/Object.h"
#include "scene/Component.h"
#include "scene/Transform.h"

namespace plumbline {

class HintAim : public pl::Component {
    PL_COMPONENT(HintAim)
public:
    pl::Ref<pl::Transform> hand;
    pl::Ref<pl::Transform> from;
    pl::Ref<pl::Transform> to;

    void Describe(pl::Reflect& r) override;
    void LateUpdate() override;
};

}  // namespace plumbline
