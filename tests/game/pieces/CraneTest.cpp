// The crane arm: turning, the order in which its three sections extend and retract, and where
// each stops.
#include <cmath>

#include "PiecesTest.h"
#include "level/components/DiaoCarControl.h"

namespace plumbline::test {
namespace {

// Sections start at distinct local z so a mix-up between them shows.
constexpr const char* kCrane = R"(
objects:
  - name: Crane
    components:
      - DiaoCarControl: {rotateTrans: "@./Turret", trans_stage_1: "@./Turret/S1",
                         trans_stage_2: "@./Turret/S1/S2", trans_stage_3: "@./Turret/S1/S2/S3",
                         minLengthChangeValue_new: %RETRACT%}
    children:
      - name: Turret
        rotation: [10, 0, 0]
        children:
          - name: S1
            position: [0, 0, 1]
            children:
              - name: S2
                position: [0, 0, 2]
                children:
                  - name: S3
                    position: [0, 0, 3]
)";

class CraneTest : public PiecesTest {
protected:
    void LoadCrane(float retract = 0.f) {
        std::string yaml = kCrane;
        yaml.replace(yaml.find("%RETRACT%"), 9, std::to_string(retract));
        Load(yaml);
        Step();  // Start takes the start positions.
        crane = Comp<DiaoCarControl>("Crane");
        ASSERT_NE(crane, nullptr);
    }
    // One lever frame as the level controller drives it: the frame's time, then the call.
    void Lever(float rotate, float length) {
        pl::Time::BeginFrame(kDt);
        crane->RotateAndChangeLength(rotate, length);
    }
    float Z(int i) const { return crane->Section(i)->localPosition().z; }

    DiaoCarControl* crane = nullptr;
};

TEST_F(CraneTest, LimitsComeFromTheStartPositions) {
    LoadCrane(0.5f);
    EXPECT_EQ(crane, DiaoCarControl::Instance());
    const float start[] = {1, 2, 3};
    for (int i = 0; i < 3; ++i) {
        EXPECT_FLOAT_EQ(crane->oriZ[i], start[i]);
        EXPECT_FLOAT_EQ(crane->minZ[i], start[i] - 3.f);
        EXPECT_FLOAT_EQ(crane->maxZ[i], start[i] + 0.5f);
    }
}

TEST_F(CraneTest, ExtendingRunsSectionsOneAfterAnotherThenStops) {
    LoadCrane();
    const float step = 1.f * crane->changeLengthSpeed * kDt;
    // Section 1 moves alone until it reaches start - 3; the others stay where they were.
    int frames = 0;
    while (crane->isCanChangeLong[0]) {
        Lever(0, 1);
        ASSERT_LT(++frames, 1000);
        EXPECT_FLOAT_EQ(Z(1), 2.f);
        EXPECT_FLOAT_EQ(Z(2), 3.f);
    }
    // 3 units at one step per frame; rounding may add the one frame that crosses the limit.
    EXPECT_NEAR(frames, std::ceil(3.f / step - 1e-3f), 1);
    EXPECT_LE(Z(0), 1.f - 3.f);
    EXPECT_GT(Z(0), 1.f - 3.f - step - 1e-4f) << "passes its limit by at most one step";
    // Then section 2, then section 3, each to its own limit, the earlier ones holding.
    const float z0 = Z(0);
    for (int i = 1; i < 3; ++i) {
        frames = 0;
        while (crane->isCanChangeLong[i]) {
            Lever(0, 1);
            ASSERT_LT(++frames, 1000);
        }
        EXPECT_LE(Z(i), crane->oriZ[i] - 3.f);
        EXPECT_FLOAT_EQ(Z(0), z0);
        if (i == 1) {
            EXPECT_FLOAT_EQ(Z(2), 3.f);
        }
    }
    // Fully extended: length no longer changes, turning still does.
    const float z[] = {Z(0), Z(1), Z(2)};
    const float yaw = crane->rotateTrans->localEulerAngles().y;
    for (int f = 0; f < 30; ++f) Lever(1, 1);
    for (int i = 0; i < 3; ++i) EXPECT_FLOAT_EQ(Z(i), z[i]);
    EXPECT_NEAR(crane->rotateTrans->localEulerAngles().y, yaw + 30 * crane->rotateSpeed * kDt, 1e-3f);
    EXPECT_NEAR(crane->rotateTrans->localEulerAngles().x, 10.f, 1e-3f) << "turning keeps the tilt";
}

TEST_F(CraneTest, AtRestEachRetractFlagClearsOnItsOwnFrame) {
    // With no retract allowance every section starts at its max: frames at rate 0 clear the
    // retract flags one section per frame, moving nothing.
    LoadCrane();
    for (int f = 0; f < 3; ++f) {
        Lever(0, 0);
        for (int i = 0; i < 3; ++i) EXPECT_EQ(crane->isCanChangeShort[i], i > f) << "frame " << f;
    }
    for (int i = 0; i < 3; ++i) EXPECT_FLOAT_EQ(Z(i), crane->oriZ[i]);
}

TEST_F(CraneTest, ExtendingReopensRetractAndRetractingComesBackToTheLimit) {
    LoadCrane(0.25f);
    for (int f = 0; f < 3; ++f) Lever(0, 0);  // rate 0 retracts by nothing: flags stay
    EXPECT_TRUE(crane->isCanChangeShort[0]);
    for (int f = 0; f < 30; ++f) Lever(0, 1);
    EXPECT_LT(Z(0), 1.f);
    // Retracting at full rate brings section 1 back past its start up to start + 0.25.
    int frames = 0;
    while (crane->isCanChangeShort[0]) {
        Lever(0, -1);
        ASSERT_LT(++frames, 1000);
        EXPECT_FLOAT_EQ(Z(1), 2.f);
    }
    EXPECT_GE(Z(0), 1.25f);
    EXPECT_LT(Z(0), 1.25f + crane->changeLengthSpeed * kDt + 1e-4f);
    EXPECT_TRUE(crane->isCanChangeLong[0]);
    // Section 2 takes over on the next retracting frame.
    Lever(0, -1);
    EXPECT_GT(Z(1), 2.f);
}

TEST_F(CraneTest, TurnsByRateSpeedAndFrameTimeWithoutLimit) {
    LoadCrane();
    for (float rate : {1.f, -0.5f}) {
        const float before = crane->rotateTrans->localEulerAngles().y;
        Lever(rate, 0);
        EXPECT_NEAR(crane->rotateTrans->localEulerAngles().y, before + rate * 5.f * kDt, 1e-4f) << rate;
    }
}

}  // namespace
}  // namespace plumbline::test
