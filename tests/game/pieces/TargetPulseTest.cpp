// Target points pulse their alpha (never out of sight) and change colour; the marker stops their
// pulse at its next low point, where they fade out; a rope flashes while enabled and always ends with its starting colour.
#include "PiecesTest.h"
#include "level/components/Rope.h"
#include "level/components/SuckerPos.h"
#include "level/components/TargetXiPanPos.h"
#include "render/MeshRenderer.h"

namespace plumbline::test {
namespace {

constexpr const char* kMarker = R"(
objects:
  - name: Marker
    components:
      - TargetXiPanPos: {time_hide: 2}
    children:
      - name: Points
        components:
          - MeshRenderer: {primitive: Cylinder, color: "#ff0000cc", blend: Transparent}
          - SuckerPos: {}
        children:
          - name: P1
            components:
              - MeshRenderer: {primitive: Cylinder, color: "#ff0000cc", blend: Transparent}
              - SuckerPos: {}
          - name: Hidden
            active: false
            components:
              - MeshRenderer: {primitive: Cylinder, color: "#ff0000cc", blend: Transparent}
              - SuckerPos: {}
  - name: Lone
    components:
      - TargetXiPanPos: {}
  - name: RopeMesh
    components:
      - MeshRenderer: {primitive: Cylinder, color: "#804020ff"}
      - Rope: {}
)";

constexpr float kTol = 0.04f;

class TargetPulseTest : public PiecesTest {
protected:
    void SetUp() override {
        PiecesTest::SetUp();
        Load(kMarker);
        Step();  // Start: materials taken, pulse begun, rope switched off.
        point = Comp<SuckerPos>("Marker/Points/P1");
        ASSERT_NE(point, nullptr);
    }
    pl::Color ColorOf(const std::string& path) {
        return Comp<pl::MeshRenderer>(path)->material()->GetColor(pl::Material::kColor);
    }
    float Alpha() { return ColorOf("Marker/Points/P1").a; }
    // Runs until `t` seconds after the pulse began.
    void RunUntil(float t) {
        while (pl::Time::time() < t + kDt * 0.5f) Step();
    }

    SuckerPos* point = nullptr;
};

TEST_F(TargetPulseTest, PulsesBetweenItsVisibleLowAndShownEveryCycle) {
    EXPECT_EQ(point->mat_suckerPos.size(), 1u);
    const struct {
        float t, alpha;
    } samples[] = {{0.8f, SuckerPos::kAlphaLow},
                   {1.6f, SuckerPos::kAlphaShown},
                   {2.4f, SuckerPos::kAlphaLow},
                   {3.2f, SuckerPos::kAlphaShown}};
    EXPECT_GT(SuckerPos::kAlphaLow, 0.f) << "the mark never fades out while it pulses";
    for (auto s : samples) {
        RunUntil(s.t);
        EXPECT_NEAR(Alpha(), s.alpha, kTol) << "t=" << s.t;
    }
    EXPECT_TRUE(point->IsPulsing());
}

TEST_F(TargetPulseTest, HoveredThenLeftTurnsBackRedAndKeepsPulsing) {
    RunUntil(0.4f);
    point->ChangeTipColor(true);
    pl::Color c = ColorOf("Marker/Points/P1");
    EXPECT_EQ(c, (pl::Color{0, 1, 0, 1})) << "green and opaque at once";
    point->ChangeTipColor(false);
    c = ColorOf("Marker/Points/P1");
    EXPECT_EQ(c, (pl::Color{1, 0, 0, 1}));
    // The running pulse carries the alpha on without touching the hue.
    RunUntil(1.6f);
    c = ColorOf("Marker/Points/P1");
    EXPECT_EQ(pl::Vec3(c.r, c.g, c.b), pl::Vec3(1, 0, 0));
    EXPECT_NEAR(c.a, SuckerPos::kAlphaShown, kTol);
    RunUntil(2.4f);
    EXPECT_NEAR(Alpha(), SuckerPos::kAlphaLow, kTol);
    EXPECT_TRUE(point->IsPulsing());
}

TEST_F(TargetPulseTest, StopFlashEndsThePulseAtTheNextLowPoint) {
    // Asked while fading down it stops at this low point; asked while fading up it first
    // fades up, then down, then stops.
    const struct {
        float askAt, stopsAt;
    } cases[] = {{0.4f, 0.8f}, {1.2f, 2.4f}};
    for (auto c : cases) {
        SCOPED_TRACE(c.askAt);
        TearDown();
        SetUp();
        RunUntil(c.askAt);
        Comp<TargetXiPanPos>("Marker")->StopFlash();
        RunUntil(c.stopsAt - 0.1f);
        EXPECT_TRUE(point->IsPulsing());
        RunUntil(c.stopsAt + 0.1f);
        EXPECT_FALSE(point->IsPulsing());
        EXPECT_NEAR(Alpha(), 0.f, kTol);
        RunUntil(c.stopsAt + 2.f);
        EXPECT_NEAR(Alpha(), 0.f, kTol) << "stays invisible";
    }
}

TEST_F(TargetPulseTest, StopFlashReachesTheFirstChildItsBranchAndInactivePoints) {
    Comp<TargetXiPanPos>("Marker")->StopFlash();
    for (const char* path : {"Marker/Points", "Marker/Points/P1", "Marker/Points/Hidden"})
        EXPECT_TRUE(Comp<SuckerPos>(path)->isNeedStop) << path;
    Comp<TargetXiPanPos>("Lone")->StopFlash();  // no child: nothing to do, nothing breaks
}

TEST_F(TargetPulseTest, WaitHideCarStopsTheFlashAfterItsDelay) {
    Comp<TargetXiPanPos>("Marker")->WaitHideCar();
    RunUntil(1.9f);
    EXPECT_FALSE(point->isNeedStop);
    RunUntil(2.1f);
    EXPECT_TRUE(point->isNeedStop);
}

TEST_F(TargetPulseTest, RopeFlashesWhileEnabledAndAlwaysEndsWithItsStartColour) {
    auto* rope = Comp<Rope>("RopeMesh");
    const pl::Color start{0x80 / 255.f, 0x40 / 255.f, 0x20 / 255.f, 1};
    EXPECT_FALSE(rope->enabled()) << "a rope starts without flashing";
    EXPECT_EQ(ColorOf("RopeMesh"), start);
    // Let go at different points of the flash: each time the starting colour comes back.
    for (float hold : {0.4f, 0.2f, 1.0f, 0.6f}) {
        rope->SetEnabled(true);
        StepFor(hold - kDt);
        if (hold == 0.4f) {
            EXPECT_NEAR(ColorOf("RopeMesh").g, 1.f, kTol) << "white at the flash's peak";
        }
        Step();
        rope->SetEnabled(false);
        EXPECT_EQ(ColorOf("RopeMesh"), start) << "after " << hold;
        StepFor(0.5f);
        EXPECT_EQ(ColorOf("RopeMesh"), start) << "no tween left running";
    }
}

}  // namespace
}  // namespace plumbline::test
