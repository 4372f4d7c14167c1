#pragma once
// Marks a rope end the player can grab; no fields and no behaviour.
#include "scene/Component.h"

namespace plumbline {

class Sucker : public pl::Component {
    PL_COMPONENT(Sucker)
};

}  // namespace plumbline
