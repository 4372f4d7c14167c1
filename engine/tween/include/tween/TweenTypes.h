#pragma once
// Enumerations shared by tweens; scene data can name them.
#include "scene/Enum.h"

namespace pl {

// What a tween does at the end of a pass when it has passes left:
//   Restart      jumps back to the start value and plays again;
//   Yoyo         plays the next pass backwards (ease mirrored in time);
//   Incremental  plays again from where the pass ended, adding the change each pass.
PL_ENUM(LoopType, Restart, Yoyo, Incremental)

// How a rotation tween reaches its Euler angles:
//   Fast           the shortest way round (never more than half a turn);
//   FastBeyond360  the angles are interpolated as given, so 0 -> 720 turns twice.
PL_ENUM(RotateMode, Fast, FastBeyond360)

}  // namespace pl
