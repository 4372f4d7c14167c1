/*
 * Wraps and clamps lever angles: 330 with a drag of -20 gives 310, wraps to -50, and is held at
 * -40, set as 320.
 */
#include "level/components/LeverTilt.h"

namespace plumbline {

LeverTilt::Angle LeverTilt::Apply(float current, float delta, float maxAngle) {
    float angle = current + delta;
    if (angle >= kHalfTurn) angle -= kFullTurn;
    if (angle >= maxAngle) return {maxAngle, maxAngle};
    if (angle <= -maxAngle) return {-maxAngle, kFullTurn - maxAngle};
    return {angle, angle};
}

float LeverTilt::Rate(const Angle& a, float maxAngle) { return maxAngle != 0.f ? a.signedAngle / maxAngle : 0.f; }

}  // namespace plumbline
