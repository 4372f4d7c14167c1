#include "tween/Easing.h"

#include <cmath>
#include <numbers>

namespace pl {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kHalf = 0.5f;

float OutBounce(float t) {
    // Four parabolic arcs of shrinking height; the breakpoints are 1, 2, 2.5 arc widths.
    constexpr float s = Easing::kBounceScale, w = Easing::kBounceWidth;
    if (t < 1.f / w) return s * t * t;
    if (t < 2.f / w) {
        t -= 1.5f / w;
        return s * t * t + 0.75f;
    }
    if (t < 2.5f / w) {
        t -= 2.25f / w;
        return s * t * t + 0.9375f;
    }
    t -= 2.625f / w;
    return s * t * t + 0.984375f;
}

float InElastic(float t) {
    if (t <= 0 || t >= 1) return t <= 0 ? 0.f : 1.f;
    const float w = 2 * kPi / Easing::kElasticPeriod;
    const float shift = Easing::kElasticPeriod / 4;  // start the sine at its zero crossing
    const float u = t - 1;
    return -std::exp2(Easing::kExpoPower * u) * std::sin((u - shift) * w);
}

float OutElastic(float t) { return 1 - InElastic(1 - t); }

float InExpo(float t) { return t <= 0 ? 0.f : std::exp2(Easing::kExpoPower * (t - 1)); }
float OutExpo(float t) { return 1 - InExpo(1 - t); }

float InBack(float t) {
    constexpr float s = Easing::kBackOvershoot;
    return t * t * ((s + 1) * t - s);
}

// Runs `in` over the first half and its mirror over the second.
template <class F>
float InOut(F in, float t) {
    return t < kHalf ? in(2 * t) * kHalf : 1 - in(2 - 2 * t) * kHalf;
}

}  // namespace

float Easing::Evaluate(Ease ease, float t) {
    switch (ease) {
        case Ease::Linear: return t;
        case Ease::InQuad: return t * t;
        case Ease::OutQuad: return t * (2 - t);
        case Ease::InOutQuad: return InOut([](float u) { return u * u; }, t);
        case Ease::InCubic: return t * t * t;
        case Ease::OutCubic: {
            const float u = t - 1;
            return u * u * u + 1;
        }
        case Ease::InOutCubic: return InOut([](float u) { return u * u * u; }, t);
        case Ease::InSine: return 1 - std::cos(t * kPi * kHalf);
        case Ease::OutSine: return std::sin(t * kPi * kHalf);
        case Ease::InOutSine: return (1 - std::cos(t * kPi)) * kHalf;
        case Ease::InBack: return InBack(t);
        case Ease::OutBack: return 1 - InBack(1 - t);
        case Ease::InOutBack:
            return InOut(
                [](float u) {
                    constexpr float s = kBackOvershoot * kBackInOutScale;
                    return u * u * ((s + 1) * u - s);
                },
                t);
        case Ease::InBounce: return 1 - OutBounce(1 - t);
        case Ease::OutBounce: return OutBounce(t);
        case Ease::InOutBounce: return InOut([](float u) { return 1 - OutBounce(1 - u); }, t);
        case Ease::InElastic: return InElastic(t);
        case Ease::OutElastic: return OutElastic(t);
        case Ease::InOutElastic: return InOut(InElastic, t);
        case Ease::InExpo: return InExpo(t);
        case Ease::OutExpo: return OutExpo(t);
        case Ease::InOutExpo: return InOut(InExpo, t);
    }
    return t;
}

}  // namespace pl
