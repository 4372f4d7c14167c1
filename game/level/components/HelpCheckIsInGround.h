#pragma once
// Tells the level controller whether its trigger is inside a "Death" zone: entering one sets
// the controller's fail state, leaving clears it (a put-down step may count a load lifted out
// of the zone as on target).
#include "scene/Component.h"

namespace plumbline {

class HelpCheckIsInGround : public pl::Component {
    PL_COMPONENT(HelpCheckIsInGround)
public:
    static constexpr const char* kTagDeath = "Death";

    void OnTriggerEnter(pl::Collider& other) override;
    void OnTriggerExit(pl::Collider& other) override;
};

}  // namespace plumbline
