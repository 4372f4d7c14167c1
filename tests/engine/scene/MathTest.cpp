#include <gtest/gtest.h>

#include "base/MathUtil.h"

namespace pl {
namespace {

TEST(Math, EulerRoundTripInZeroTo360) {
    struct Case { Vec3 in, out; };
    const Case cases[] = {
        {{0, 0, 0}, {0, 0, 0}},
        {{30, 0, 0}, {30, 0, 0}},
        {{-30, 0, 0}, {330, 0, 0}},
        {{0, 320, 0}, {0, 320, 0}},
        {{10, 20, 30}, {10, 20, 30}},
        {{0, 0, -5}, {0, 0, 355}},
    };
    for (const Case& c : cases) {
        Vec3 e = QuatToEuler(EulerToQuat(c.in));
        for (int i = 0; i < 3; ++i) {
            float d = std::fabs(WrapAngle180(e[i] - c.out[i]));
            EXPECT_LT(d, 1e-2f) << "axis " << i << " of (" << c.in.x << "," << c.in.y << "," << c.in.z << ")";
            EXPECT_GE(e[i], 0.f);
            EXPECT_LT(e[i], 360.f);
        }
    }
}

TEST(Math, RotationOrderIsZThenXThenY) {
    // Roll 90 then yaw 90: +X goes to +Y by the roll, and stays +Y under the yaw.
    Vec3 v = EulerToQuat({0, 90, 90}) * Vec3(1, 0, 0);
    EXPECT_NEAR(v.y, 1.f, 1e-5f);
    // Pitch 90 turns +Z towards -Y (nose down), yaw then leaves it.
    Vec3 f = EulerToQuat({90, 90, 0}) * Vec3(0, 0, 1);
    EXPECT_NEAR(f.y, -1.f, 1e-5f);
}

TEST(Math, WrapAngles) {
    EXPECT_FLOAT_EQ(WrapAngle360(-40), 320);
    EXPECT_FLOAT_EQ(WrapAngle360(720), 0);
    EXPECT_FLOAT_EQ(WrapAngle180(320), -40);
    EXPECT_FLOAT_EQ(WrapAngle180(180), 180);
}

}  // namespace
}  // namespace pl
