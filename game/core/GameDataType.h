#pragma once
// What changed in the game state store, as its change event announces it.
#include "scene/Enum.h"

namespace plumbline {

// Diamond: coins set; Music, Sound, Shake: a switch set; Level: LevelID set; None: never raised.
PL_ENUM(GameDataType, Diamond = 0, Music = 1, Sound = 2, Shake = 3, Level = 4, None = 5)

// The change event's handler signature.
using GameDataChangeHandle = void(GameDataType);

}  // namespace plumbline
