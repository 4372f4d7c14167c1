/*
 * Maps the progress t of a pass, normally 0 to 1, to an eased value; Evaluate picks the curve and
 * the functions hold no state. Simple polynomials and sines are written in place, while bounce,
 * elastic, expo and back have helpers. An Out curve is often its In curve turned half round, 1 -
 * f(1 - t), and InOut joins both halves from a single In function.
 */
#include "tween/Easing.h"

#include <cmath>
#include <iterator>
#include <numbers>

namespace pl {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kHalf = 0.5f;

float OutBounce(float t) {
    // Parabolic arcs of shrinking height: the first rises from 0 to 1, each later one starts
    // and ends on 1 and dips by its half-width squared times the scale.
    constexpr float s = Easing::kBounceScale, w = Easing::kBounceWidth;
    if (t < Easing::kBounceArcEnds[0] / w) return s * t * t;
    for (size_t i = 1; i < std::size(Easing::kBounceArcEnds); ++i) {
        const float a = Easing::kBounceArcEnds[i - 1] / w, b = Easing::kBounceArcEnds[i] / w;
        // The last arc also takes any t beyond the table, so rounding near t = 1 cannot fall
        // through the loop.
        if (t < b || i + 1 == std::size(Easing::kBounceArcEnds)) {
            const float mid = (a + b) * kHalf, half = (b - a) * kHalf;
            return s * ((t - mid) * (t - mid) - half * half) + 1;
        }
    }
    return 1;
}

float InElastic(float t) {
    // The ends are pinned because exp2 never reaches 0, which would leave a small offset at t = 0.
    // At t = 1 the formula agrees with the pin: u is 0, the sine argument is -pi / 2 and the
    // product is 1.
    if (t <= 0 || t >= 1) return t <= 0 ? 0.f : 1.f;
    const float w = 2 * kPi / Easing::kElasticPeriod;
    const float shift = Easing::kElasticPeriod / 4;  // start the sine at its zero crossing
    const float u = t - 1;
    return -std::exp2(Easing::kExpoPower * u) * std::sin((u - shift) * w);
}

float OutElastic(float t) { return 1 - InElastic(1 - t); }

// Only the low end needs pinning: at t = 1 the exponent is 0 and the result is exactly 1.
float InExpo(float t) { return t <= 0 ? 0.f : std::exp2(Easing::kExpoPower * (t - 1)); }
float OutExpo(float t) { return 1 - InExpo(1 - t); }

// With a positive s the result is negative while t < s / (s + 1), which is the pull back before
// the move; at t = 1 it is (s + 1) - s = 1.
float InBack(float t) {
    constexpr float s = Easing::kBackOvershoot;
    return t * t * ((s + 1) * t - s);
}

// Runs `in` over the first half and its mirror over the second.
template <class F>
float InOut(F in, float t) {
    // The halves meet at 0.5 as long as in(1) is 1. For example t = 0.25 gives in(0.5) / 2 and t =
    // 0.75 gives 1 - in(0.5) / 2.
    return t < kHalf ? in(2 * t) * kHalf : 1 - in(2 - 2 * t) * kHalf;
}

}  // namespace

// t is not clamped here, and the back and elastic curves leave the range 0 to 1 on purpose, so a
// caller that needs a bounded result must clamp it. A value outside the listed eases acts as
// Linear.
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
