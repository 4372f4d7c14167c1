#include <gtest/gtest.h>

#include "base/MathUtil.h"
#include "level/components/LeverTilt.h"
#include "scene/GameObject.h"
#include "scene/World.h"

namespace plumbline {
namespace {

TEST(LeverTilt, DragIsAddedWrappedAndHeldAtTheStops) {
    struct Case {
        float current, delta;
        float signedAngle, toSet, rate;
    };
    const Case cases[] = {
        {0, 0, 0, 0, 0},            // level lever: rate 0
        {0, 20, 20, 20, 0.5f},      // within the stops
        {0, -20, -20, -20, -0.5f},  // negative tilt inside the stops is set as it is
        {30, 30, 40, 40, 1},        // past the upper stop
        {0, 40, 40, 40, 1},         // exactly on it
        {0, -60, -40, 320, -1},     // past the lower stop: set as 320
        {0, -40, -40, 320, -1},     // exactly on it
        {320, 0, -40, 320, -1},     // read back as 320, still on the stop
        {320, 10, -30, -30, -0.75f},
        {350, -5, -15, -15, -0.375f},
        {170, 20, -40, 320, -1},  // 190 wraps to -170 before clamping: the lower stop
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "current " << c.current << " delta " << c.delta);
        const LeverTilt::Angle a = LeverTilt::Apply(c.current, c.delta);
        EXPECT_FLOAT_EQ(a.signedAngle, c.signedAngle);
        EXPECT_FLOAT_EQ(a.angleToSet, c.toSet);
        EXPECT_FLOAT_EQ(LeverTilt::Rate(a), c.rate);
    }
}

// A lever dragged a frame at a time through a real transform: the Euler read-back of a
// rotation set as 320 must keep the lever on its stop, never flip it to the other side.
TEST(LeverTilt, RepeatedDragsThroughATransformStayOnTheStops) {
    pl::World w;
    pl::World::SetCurrent(&w);
    pl::Transform& lever = w.CreateObject("Lever")->transform();
    constexpr float kPara = -0.3f;  // degrees per pixel of upward drag
    auto drag = [&](float dy) {
        const LeverTilt::Angle a = LeverTilt::Apply(lever.localEulerAngles().x, dy * kPara);
        lever.SetLocalEulerAngles({a.angleToSet, 0, 0});
        return a;
    };
    LeverTilt::Angle a{};
    for (int i = 0; i < 10; ++i) a = drag(20);  // 200 px up: -60 asked, held at -40
    EXPECT_FLOAT_EQ(a.signedAngle, -40);
    EXPECT_FLOAT_EQ(LeverTilt::Rate(a), -1);
    EXPECT_NEAR(pl::WrapAngle360(lever.localEulerAngles().x), 320, 1e-3);
    a = drag(0);
    EXPECT_NEAR(a.signedAngle, -40, 1e-3) << "resting on the stop keeps the full rate";
    a = drag(-100);  // back down 100 px: -40 + 30
    EXPECT_NEAR(a.signedAngle, -10, 1e-3);
    for (int i = 0; i < 10; ++i) a = drag(-50);
    EXPECT_FLOAT_EQ(a.signedAngle, 40);
    EXPECT_NEAR(lever.localEulerAngles().x, 40, 1e-3);
    w.Clear();
    pl::World::SetCurrent(nullptr);
}

}  // namespace
}  // namespace plumbline
