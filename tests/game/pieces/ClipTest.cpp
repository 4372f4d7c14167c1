// The clip's jaws close to -angle / +angle about local z and open back to 0, over actionTime.
#include "PiecesTest.h"
#include "level/components/JiaZiControl.h"

namespace plumbline::test {
namespace {

class ClipTest : public PiecesTest {
protected:
    // The fields are pasted in after the component name, so they must form a YAML flow mapping,
    // such as {angle: 30, actionTime: 1}. With {} the component's own defaults apply. The step
    // comes before the jaw check to give the component a frame to run.
    void LoadClip(const std::string& fields) {
        Load("objects:\n  - name: Clip\n    template: Level/Clip\n    components:\n      - JiaZiControl: " + fields + "\n");
        Step();
        clip = Comp<JiaZiControl>("Clip");
        ASSERT_NE(clip, nullptr);
        ASSERT_TRUE(clip->trans_left && clip->tran_right);
    }
    // Wrapped so that a left jaw at -50 compares as -50 even if the euler angle reads back as 310.
    float LeftZ() const { return Wrap180(clip->trans_left->localEulerAngles().z); }
    float RightZ() const { return Wrap180(clip->tran_right->localEulerAngles().z); }

    JiaZiControl* clip = nullptr;
};

TEST_F(ClipTest, ClosesToItsAngleAndOpensBack) {
    const struct {
        const char* fields;
        float angle, time;
    } cases[] = {{"{}", 50.f, 0.5f}, {"{angle: 30, actionTime: 1}", 30.f, 1.f}};
    for (auto c : cases) {
        SCOPED_TRACE(c.fields);
        // Each row needs a fresh scene, since the previous clip has already moved. The framework's
        // own SetUp and TearDown still enclose the whole loop.
        TearDown();
        SetUp();
        LoadClip(c.fields);
        clip->Open(true);
        StepFor(c.time * 0.5f);
        EXPECT_LT(LeftZ(), 0.f);
        EXPECT_GT(LeftZ(), -c.angle) << "still closing halfway through";
        StepFor(c.time * 0.5f + 0.05f);
        EXPECT_NEAR(LeftZ(), -c.angle, 0.1f);
        EXPECT_NEAR(RightZ(), c.angle, 0.1f);
        clip->Open(false);
        StepFor(c.time + 0.05f);
        EXPECT_NEAR(LeftZ(), 0.f, 0.1f);
        EXPECT_NEAR(RightZ(), 0.f, 0.1f);
    }
}

// Closing takes 0.5 s by default, so the order to open arrives at 0.2 s with the jaws still
// moving. Waiting a full second gives a leftover closing motion time to show up as a nonzero
// angle.
TEST_F(ClipTest, OpeningWhileClosingWinsAndStaysOpen) {
    LoadClip("{}");
    clip->Open(true);
    StepFor(0.2f);
    clip->Open(false);
    StepFor(1.f);
    EXPECT_NEAR(LeftZ(), 0.f, 0.1f);
    EXPECT_NEAR(RightZ(), 0.f, 0.1f);
}

TEST_F(ClipTest, OpenIsCallableByNameWithABool) {
    LoadClip("{}");
    ASSERT_TRUE(clip->InvokeMethod("Open", true));
    StepFor(0.6f);
    EXPECT_NEAR(RightZ(), 50.f, 0.1f);
}

}  // namespace
}  // namespace plumbline::test
