// The lever console of every sucker and hook level shows one lever per rope, each in the colour
// of the rope it moves, also once a worn skin has dressed the console; a lever with no rope is
// hidden and the others are centred. Pressing a lever moves the rope of its colour.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "LevelPlayFixture.h"
#include "level/RopeLine.h"
#include "physics/PhysicsRope.h"
#include "render/MeshRenderer.h"

namespace plumbline::test {
namespace {

constexpr float kColorTol = 0.01f;
// Two ropes of one level differ by at least this much in some channel.
constexpr float kDistinctRopes = 0.3f;

bool Near(const pl::Color& a, const pl::Color& b, float tol) {
    for (int c = 0; c < 3; ++c)
        if (std::fabs(a.vec()[c] - b.vec()[c]) > tol) return false;
    return true;
}

// The colours the lever's knob is drawn with: every enabled renderer under its knob part.
void KnobColors(pl::Transform& part, std::vector<pl::Color>& out) {
    if (auto* mr = part.gameObject().GetComponent<pl::MeshRenderer>(); mr && mr->enabled())
        out.push_back(mr->material()->GetColor(pl::Material::kColor));
    for (int i = 0; i < part.childCount(); ++i) KnobColors(*part.GetChild(i), out);
}

class LeverColorsFixture : public LevelPlayFixture {
protected:
    // Each rope's drawn colour as the scene gives it.
    std::vector<pl::Color> RopeColors() {
        std::vector<pl::Color> out;
        for (auto& r : gm->ropeList) {
            auto* line = r->gameObject().GetComponent<RopeLine>();
            EXPECT_NE(line, nullptr);
            out.push_back(line ? line->color : pl::Color{0, 0, 0, 1});
        }
        return out;
    }
    void ExpectLeversMatchRopes() {
        const std::vector<pl::Color> ropes = RopeColors();
        for (size_t a = 0; a < ropes.size(); ++a)
            for (size_t b = a + 1; b < ropes.size(); ++b)
                EXPECT_FALSE(Near(ropes[a], ropes[b], kDistinctRopes)) << "ropes " << a << " and " << b << " look alike";
        const auto levers = Levers();
        ASSERT_GE(levers.size(), ropes.size()) << "a lever for every rope";
        // The shown levers sit evenly about the console's middle (x = 0 on its lever row).
        float sum = 0.f;
        for (size_t i = 0; i < ropes.size(); ++i) sum += levers[i]->localPosition().x;
        EXPECT_NEAR(sum, 0.f, 1e-4f) << "the shown levers are centred";
        for (size_t i = 0; i < levers.size(); ++i) {
            SCOPED_TRACE("lever " + std::to_string(i));
            if (i >= ropes.size()) {
                EXPECT_FALSE(levers[i]->gameObject().activeInHierarchy()) << "a lever with no rope is hidden";
                continue;
            }
            EXPECT_TRUE(levers[i]->gameObject().activeInHierarchy());
            std::vector<pl::Color> knob;
            KnobColors(*levers[i]->GetChild(1), knob);
            ASSERT_FALSE(knob.empty()) << "the knob is drawn";
            for (const pl::Color& c : knob) EXPECT_TRUE(Near(c, ropes[i], kColorTol)) << "the knob wears its rope's colour";
        }
    }
};

class LeverColorsTest : public LeverColorsFixture, public ::testing::WithParamInterface<const char*> {};

TEST_P(LeverColorsTest, EachLeverWearsItsRopesColourAndSparesAreHidden) {
    ASSERT_NO_FATAL_FAILURE(OpenLevel(GetParam()));
    ExpectLeversMatchRopes();
}

INSTANTIATE_TEST_SUITE_P(LeverLevels, LeverColorsTest,
                         ::testing::Values("Scene_1", "Scene_2", "Scene_7", "Bonus_1", "Bonus_2", "Bonus_3"),
                         [](const auto& info) { return std::string(info.param); });

class LeverColorsPlayTest : public LeverColorsFixture {};

// A skin's own knob colours replace the console's when the level opens; the risen console still
// shows the ropes' colours, and the blue lever moves the blue rope.
TEST_F(LeverColorsPlayTest, ASkinnedConsoleStillMatchesItsRopesOnceRisen) {
    ASSERT_NO_FATAL_FAILURE(OpenLevel("Scene_1"));
    constexpr int kSkinLook = 3;
    OptionFloor::Instance()->ChangeSkin(kSkinLook);
    ASSERT_NO_FATAL_FAILURE(StartAndPlace({"Sucker_1", "Sucker_2"}, {"Car/Targets/Target_0", "Car/Targets/Target_1"}));
    ExpectLeversMatchRopes();

    // Lever 1 pays out rope 1 and no other.
    const auto levers = Levers();
    const float before0 = gm->ropeList[0]->restLength(), before1 = gm->ropeList[1]->restLength();
    bot().TiltLever(levers[1], LevelBot::kLengthen, kFramesPerSecond / 2);
    ASSERT_TRUE(PlayUntilIdle());
    EXPECT_GT(gm->ropeList[1]->restLength(), before1 + 0.1f);
    EXPECT_NEAR(gm->ropeList[0]->restLength(), before0, 1e-4f);
}

}  // namespace
}  // namespace plumbline::test
