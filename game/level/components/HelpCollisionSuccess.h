#pragma once
// Wins a hook level by contact: whenever a collider with the checked tag enters this trigger,
// the controller's ForceSuccess is called with this object (which it hides).
#include <string>

#include "scene/Component.h"

namespace plumbline {

class HelpCollisionSuccess : public pl::Component {
    PL_COMPONENT(HelpCollisionSuccess)
public:
    static constexpr const char* kDefaultTag = "Player";

    std::string checkTag = kDefaultTag;

    void Describe(pl::Reflect& r) override;
    void OnTriggerEnter(pl::Collider& other) override;
};

}  // namespace plumbline
