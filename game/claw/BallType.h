#pragma once
// The kinds of prize ball in the claw machine.
#include "scene/Enum.h"

namespace plumbline {

PL_ENUM(BallType, Common_blue = 0, Perfect = 1, GiftBox = 2, Common_yellow = 3, Common_red = 4)

}  // namespace plumbline
