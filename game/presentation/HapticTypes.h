#pragma once
// Haptic pulse kinds; the values are passed unchanged to the platform's haptics service.
#include "scene/Enum.h"

namespace plumbline {

PL_ENUM(HapticTypes, Selection = 0, Success = 1, Warning = 2, Failure = 3, LightImpact = 4, MediumImpact = 5,
        HeavyImpact = 6)

}  // namespace plumbline
