#pragma once
// Marks a point inside a house style variant where smoke rises when the variant is switched on.
#include "scene/Component.h"

namespace plumbline {

class HomePoint : public pl::Component {
    PL_COMPONENT(HomePoint)
};

}  // namespace plumbline
