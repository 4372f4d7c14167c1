// The console's sticks lean the way the finger drags them, as the player sees them through the
// console's camera: a drag up pushes the grip away from the player and a drag down pulls it
// near, as a joystick goes; a drag left or right moves it left or right on screen. The crane
// stick follows all four, a rope lever up and down.
#include <gtest/gtest.h>

#include <string>

#include "LevelPlayFixture.h"
#include "render/Camera.h"

namespace plumbline::test {
namespace {

struct LeanCase {
    const char* scene;
    float up, right;  // the drag, as a share of a full tilt
};

void PrintTo(const LeanCase& c, std::ostream* os) { *os << c.scene << " up " << c.up << " right " << c.right; }

class ConsoleLeanTest : public LevelPlayFixture, public ::testing::WithParamInterface<LeanCase> {
protected:
    pl::Camera& Cam() { return *OptionFloor::Instance()->OptionCamera(); }
    pl::Vec3 Grip(pl::Transform* stick) { return stick->GetChild(1)->position(); }
    float ScreenX(pl::Vec3 world) { return Cam().WorldToScreenPoint(world).x; }
    // Away from the player, along the ground.
    pl::Vec3 Away() {
        pl::Vec3 f = Cam().transform().forward();
        f.y = 0.f;
        return glm::normalize(f);
    }
};

TEST_P(ConsoleLeanTest, TheStickLeansTheWayTheFingerDrags) {
    const LeanCase& c = GetParam();
    ASSERT_NO_FATAL_FAILURE(OpenLevel(c.scene));
    if (std::string(c.scene) == "Scene_1") {
        ASSERT_NO_FATAL_FAILURE(StartAndPlace({"Sucker_1", "Sucker_2"}, {"Car/Targets/Target_0", "Car/Targets/Target_1"}));
    } else {
        ASSERT_NO_FATAL_FAILURE(StartCraneLevel());
    }
    pl::Transform* stick = Levers()[0];
    const pl::Vec3 rest = Grip(stick);
    bot().TiltLever(stick, c.up, 2 * kFramesPerSecond, c.right);
    ASSERT_GE(PlayUntil([this] { return bot().pressed(); }, 10), 0);
    Frames(PlayBot::kTiltFrames + 2);
    const pl::Vec3 now = Grip(stick);
    constexpr float kSeenPixels = 5.f;
    constexpr float kSeenDepth = 0.2f;  // world units
    if (c.right != 0.f) {
        const float dx = ScreenX(now) - ScreenX(rest);
        EXPECT_GT(dx * c.right, kSeenPixels) << "sideways on screen " << dx;
    }
    if (c.up != 0.f) {
        const float away = glm::dot(now - rest, Away());
        EXPECT_GT(away * c.up, kSeenDepth) << "away from the player " << away;
    }
    bot().Cancel();
}

INSTANTIATE_TEST_SUITE_P(Sticks, ConsoleLeanTest,
                         ::testing::Values(LeanCase{"Scene_3", 0.f, 1.f}, LeanCase{"Scene_3", 0.f, -1.f},
                                           LeanCase{"Scene_3", 1.f, 0.f}, LeanCase{"Scene_3", -1.f, 0.f},
                                           LeanCase{"Scene_1", 1.f, 0.f}, LeanCase{"Scene_1", -1.f, 0.f}));

}  // namespace
}  // namespace plumbline::test
