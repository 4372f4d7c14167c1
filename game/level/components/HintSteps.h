#pragma once
// Keeps the hint hands of a level from showing a step the player has already done: the drag
// hand goes once the rope end it demonstrates is fixed to the load, and the lever hand goes once
// the player has worked a lever. It only hides; the in-level panel decides when a hand shows.
//
// Scene data fields: dragHand, dragEnd (the rope end the drag hand demonstrates), leverHand.
#include "base/Object.h"
#include "scene/Component.h"
#include "scene/Transform.h"

namespace plumbline {

class HintSteps : public pl::Component {
    PL_COMPONENT(HintSteps)
public:
    pl::Ref<pl::Transform> dragHand;
    pl::Ref<pl::Transform> dragEnd;
    pl::Ref<pl::Transform> leverHand;

    bool dragDone() const;
    bool leverDone() const { return leverWorked_; }

    void Describe(pl::Reflect& r) override;
    void LateUpdate() override;

private:
    bool leverWorked_ = false;
};

}  // namespace plumbline
