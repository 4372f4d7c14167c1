#pragma once
// Ease functions: each maps a tween's time fraction t in [0, 1] to a progress value with
// f(0) = 0 and f(1) = 1. Back and elastic eases overshoot past 0 or 1 on purpose.
#include "scene/Enum.h"

namespace pl {

PL_ENUM(Ease, Linear, InQuad, OutQuad, InOutQuad, InCubic, OutCubic, InOutCubic, InSine, OutSine,
        InOutSine, InBack, OutBack, InOutBack, InBounce, OutBounce, InOutBounce, InElastic,
        OutElastic, InOutElastic, InExpo, OutExpo, InOutExpo)

class Easing {
public:
    // How far back eases pull past their start before moving on (about 10 %).
    static constexpr float kBackOvershoot = 1.70158f;
    // InOutBack stretches the overshoot so each half pulls back as far as a whole back ease.
    static constexpr float kBackInOutScale = 1.525f;
    // Period of the elastic oscillation as a fraction of the tween.
    static constexpr float kElasticPeriod = 0.3f;
    // Exponent of the exponential eases: 2^(k (t - 1)).
    static constexpr float kExpoPower = 10.f;
    // The bounce ease's parabola scale and the width of its first arc.
    static constexpr float kBounceScale = 7.5625f;
    static constexpr float kBounceWidth = 2.75f;
    // Where the bounce arcs end, in units of 1 / kBounceWidth; the last ends at t = 1.
    static constexpr float kBounceArcEnds[] = {1.f, 2.f, 2.5f, 2.75f};

    // Progress of `ease` at time fraction t.
    static float Evaluate(Ease ease, float t);
};

}  // namespace pl
