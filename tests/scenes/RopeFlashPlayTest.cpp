// The rope a held lever drives flashes white and back in the real sucker and hook levels, from
// the very first hold of each rope; letting go restores the rope's colour.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "LevelPlayFixture.h"
#include "render/Material.h"
#include "render/MeshRenderer.h"

namespace plumbline::test {
namespace {

struct FlashCase {
    const char* scene;
    std::vector<std::string> ends;
    std::vector<std::string> rightTargets;
};

class RopeFlashPlayTest : public LevelPlayFixture, public ::testing::WithParamInterface<FlashCase> {
protected:
    pl::Color RopeColor(int i) {
        pl::GameObject* rope = Find("Ropes/Rope_" + std::to_string(i + 1));
        EXPECT_NE(rope, nullptr);
        auto* mr = rope ? rope->GetComponent<pl::MeshRenderer>() : nullptr;
        EXPECT_NE(mr, nullptr);
        return mr ? mr->material()->GetColor(pl::Material::kColor) : pl::Color{0.f};
    }
    // How near white a rope is drawn: its weakest channel.
    float Whiteness(int i) {
        const pl::Color c = RopeColor(i);
        return std::min({c.r, c.g, c.b});
    }
};

TEST_P(RopeFlashPlayTest, EveryHoldOfEachRopesLeverFlashesThatRopeTheFirstIncluded) {
    const FlashCase& c = GetParam();
    ASSERT_NO_FATAL_FAILURE(OpenLevel(c.scene));
    ASSERT_NO_FATAL_FAILURE(StartAndPlace(c.ends, c.rightTargets));
    const int ropes = static_cast<int>(c.ends.size());
    std::vector<pl::Color> start;
    for (int i = 0; i < ropes; ++i) start.push_back(RopeColor(i));
    for (int i = 0; i < ropes; ++i) ASSERT_LT(Whiteness(i), 0.5f) << "a coloured rope, so a flash to white shows";

    // Two holds of each lever in turn, long enough to reach the flash's white peak; the first
    // rope is paid out and the others wound in, so the load tilts further and is never won.
    const int holdFrames = 2 * kFramesPerSecond / 3;
    for (int hold = 0; hold < 2; ++hold) {
        for (int lever = 0; lever < ropes; ++lever) {
            SCOPED_TRACE("hold " + std::to_string(hold + 1) + " of lever " + std::to_string(lever));
            bot().TiltLever(Levers()[static_cast<size_t>(lever)], lever == 0 ? LevelBot::kLengthen : LevelBot::kShorten,
                            holdFrames);
            float brightest = 0.f, othersBrightest = 0.f;
            ASSERT_TRUE(PlayUntil(
                [&] {
                    brightest = std::max(brightest, Whiteness(lever));
                    for (int o = 0; o < ropes; ++o)
                        if (o != lever) othersBrightest = std::max(othersBrightest, Whiteness(o));
                    return bot().Idle();
                },
                3 * kFramesPerSecond) >= 0);
            EXPECT_GT(brightest, 0.9f) << "the held lever's rope reaches white";
            EXPECT_LT(othersBrightest, 0.5f) << "no other rope flashes";
            Frames(2);
            EXPECT_EQ(RopeColor(lever), start[static_cast<size_t>(lever)]) << "letting go restores the colour";
            EXPECT_EQ(gm->GameState(), StateType::OptionFloor);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(LevelKinds, RopeFlashPlayTest,
                         ::testing::Values(FlashCase{"Scene_1", {"Sucker_1", "Sucker_2"}, {"Car/Targets/Target_0", "Car/Targets/Target_1"}},
                                           FlashCase{"Scene_2", {"Hook_1", "Hook_2"}, {"Crate/Targets/Target_0", "Crate/Targets/Target_1"}}),
                         [](const auto& info) { return std::string(info.param.scene); });

}  // namespace
}  // namespace plumbline::test
