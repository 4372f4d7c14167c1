// Lever arithmetic of touch input: the tilt is wrapped to a signed angle and held at the stops.
#include <gtest/gtest.h>

#include "level/components/InputManager.h"

namespace plumbline {
namespace {

TEST(LeverClamp, WrapsAndHoldsAtTheStops) {
    struct Case { float in; float signedAngle; float toSet; };
    const Case cases[] = {
        {10, 10, 10},
        {-12, -12, -12},
        {40, 40, 40},
        {41, 40, 40},
        {-40, -40, 320},   // the negative stop is set in its positive form
        {-55, -40, 320},
        {320, -40, 320},   // a read-back of 320 is the negative stop
        {330, -30, -30},
        {200, -40, 320},   // 200 wraps to -160, past the stop
    };
    for (const Case& c : cases) {
        const auto a = InputManager::ClampLever(c.in);
        EXPECT_FLOAT_EQ(a.signedAngle, c.signedAngle) << c.in;
        EXPECT_FLOAT_EQ(a.angleToSet, c.toSet) << c.in;
        // The rate handed to the controller never leaves [-1, 1].
        EXPECT_LE(std::abs(a.signedAngle / InputManager::kMaxRotateAngle), 1.f);
    }
}

}  // namespace
}  // namespace plumbline
