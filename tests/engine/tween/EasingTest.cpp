/*
 * Checks easing curves against values worked by hand and against rules that hold across the enum.
 * One test samples curves from a table, another walks the enum's own list of values, so an ease
 * added there has its end points checked without a change here, and the last turns names into
 * values.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "tween/Easing.h"

namespace pl {
namespace {

// `t` is the fraction of the duration, from 0 to 1. `expected` may lie outside that range, because
// the back and elastic curves overshoot.
struct EaseCase {
    Ease ease;
    float t;
    float expected;
};

// Worked by hand from each curve's formula.
const EaseCase kCases[] = {
    {Ease::Linear, 0.3f, 0.3f},
    {Ease::InQuad, 0.5f, 0.25f},
    {Ease::OutQuad, 0.5f, 0.75f},
    {Ease::OutQuad, 0.25f, 0.4375f},
    {Ease::InOutQuad, 0.25f, 0.125f},
    {Ease::InOutQuad, 0.75f, 0.875f},
    {Ease::InCubic, 0.5f, 0.125f},
    {Ease::OutCubic, 0.5f, 0.875f},
    {Ease::InOutCubic, 0.25f, 0.0625f},
    {Ease::InOutCubic, 0.75f, 0.9375f},
    {Ease::InSine, 0.5f, 1 - std::sqrt(0.5f)},
    {Ease::OutSine, 0.5f, std::sqrt(0.5f)},
    {Ease::InOutSine, 0.5f, 0.5f},
    {Ease::InOutSine, 0.25f, (1 - std::sqrt(0.5f)) / 2},
    // 0.25 * (2.70158 * 0.5 - 1.70158): dips below the start first.
    {Ease::InBack, 0.5f, -0.0876975f},
    {Ease::OutBack, 0.5f, 1.0876975f},
    // The in-out form overshoots by 1.70158 * 1.525 = 2.5949095 over each half:
    // 0.5 * 0.5^2 * (3.5949095 * 0.5 - 2.5949095) below the start, and as far past the end.
    {Ease::InOutBack, 0.25f, -0.0996818f},
    {Ease::InOutBack, 0.75f, 1.0996818f},
    // Second arc: 7.5625 * (0.5 - 1.5 / 2.75)^2 + 0.75.
    {Ease::OutBounce, 0.5f, 0.765625f},
    {Ease::OutBounce, 0.2f, 0.3025f},
    {Ease::InBounce, 0.5f, 0.234375f},
    {Ease::InExpo, 0.5f, 0.03125f},
    {Ease::OutExpo, 0.5f, 0.96875f},
    // 2^-5 * sin((-0.5 - 0.075) * 2pi / 0.3) = 2^-5 * sin(pi / 6 - 4 pi) = 2^-6.
    {Ease::InElastic, 0.5f, -0.015625f},
    {Ease::OutElastic, 0.5f, 1.015625f},
};

TEST(Easing, ValuesAtKnownTimes) {
    for (const EaseCase& c : kCases)
        EXPECT_NEAR(Easing::Evaluate(c.ease, c.t), c.expected, 1e-5f) << EnumName(c.ease) << " at " << c.t;
}

TEST(Easing, EveryEaseStartsAtZeroAndEndsAtOne) {
    for (long long v : PlEnumTable(Ease{}).values()) {
        const Ease e = static_cast<Ease>(v);
        EXPECT_NEAR(Easing::Evaluate(e, 0), 0, 1e-6f) << EnumName(e);
        EXPECT_NEAR(Easing::Evaluate(e, 1), 1, 1e-6f) << EnumName(e);
        // In-out eases are symmetric about the middle.
        const std::string_view name = EnumName(e);
        // Symmetry means f(t) + f(1 - t) = 1, which holds even with overshoot: InOutBack gives
        // -0.0996818 at 0.25 and 1.0996818 at 0.75. The curves are picked by name, so an in-out
        // ease needs this prefix to be covered.
        if (name.starts_with("InOut")) {
            EXPECT_NEAR(Easing::Evaluate(e, 0.5f), 0.5f, 1e-6f) << name;
            EXPECT_NEAR(Easing::Evaluate(e, 0.3f) + Easing::Evaluate(e, 0.7f), 1, 1e-5f) << name;
        }
    }
}

TEST(Easing, NamesParseFromData) {
    EXPECT_EQ(EnumFromName<Ease>("OutQuad"), Ease::OutQuad);
    EXPECT_EQ(EnumFromName<Ease>("InOutBack"), Ease::InOutBack);
    // The whole name has to match: this one starts with the valid "OutQuad" and still gives an
    // empty result.
    EXPECT_FALSE(EnumFromName<Ease>("OutQuadratic").has_value());
}

}  // namespace
}  // namespace pl
