#pragma once
// A piece that wears its parent's look: at scene start its mesh renderer takes the parent's
// materials, so a skin or colour change on the parent carries to it.
#include "scene/Component.h"

namespace plumbline {

class HelpChangeMat : public pl::Component {
    PL_COMPONENT(HelpChangeMat)
public:
    void Start() override;
};

}  // namespace plumbline
