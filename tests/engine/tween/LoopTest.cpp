// Loops: restart, yoyo, incremental, endless.
#include "TweenFixture.h"

namespace pl::test {
namespace {

class LoopTest : public TweenFixture {};

TEST_F(LoopTest, ThreePassesOfEachType) {
    struct Case {
        LoopType type;
        float at0_25, at1_25, at2_25, atEnd;
    };
    // 0 -> 1 linear over 1 s, three passes.
    const Case cases[] = {
        {LoopType::Restart, 0.25f, 0.25f, 0.25f, 1},
        {LoopType::Yoyo, 0.25f, 0.75f, 0.25f, 1},
        {LoopType::Incremental, 0.25f, 1.25f, 2.25f, 3},
    };
    for (const Case& c : cases) {
        Gauge g;
        int steps = 0;
        bool done = false;
        g.To(*obj, 1, 1).SetEase(Ease::Linear).SetLoops(3, c.type).OnStepComplete([&] { ++steps; }).OnComplete([&] {
            done = true;
        });
        const char* name = EnumName(c.type).data();
        Step(0.25f);
        EXPECT_FLOAT_EQ(g.value, c.at0_25) << name;
        Step(1);
        EXPECT_FLOAT_EQ(g.value, c.at1_25) << name;
        EXPECT_EQ(steps, 1) << name;
        Step(1);
        EXPECT_FLOAT_EQ(g.value, c.at2_25) << name;
        EXPECT_FALSE(done) << name;
        Step(1);
        EXPECT_FLOAT_EQ(g.value, c.atEnd) << name;
        EXPECT_EQ(steps, 3) << name;
        EXPECT_TRUE(done) << name;
    }
}

TEST_F(LoopTest, YoyoMirrorsTheEaseInTime) {
    Gauge g;
    g.To(*obj, 1, 1).SetEase(Ease::InQuad).SetLoops(2, LoopType::Yoyo);
    Step(0.25f);
    EXPECT_FLOAT_EQ(g.value, 0.0625f);
    Step(1.5f);  // 0.75 into the way back: the same point as 0.25 forward
    EXPECT_FLOAT_EQ(g.value, 0.0625f);
    Step(0.25f);
    EXPECT_EQ(g.value, 0);  // an even yoyo ends where it began
}

TEST_F(LoopTest, EndlessLoopsNeverComplete) {
    Gauge g;
    int steps = 0;
    bool done = false;
    TweenHandle h = g.To(*obj, 1, 1).SetEase(Ease::Linear).SetLoops(-1, LoopType::Yoyo).OnStepComplete([&] {
        ++steps;
    }).OnComplete([&] { done = true; });
    Step(0.1f, 1000);  // 100 s
    Step(0.25f);
    EXPECT_TRUE(h.IsPlaying());
    EXPECT_FALSE(done);
    EXPECT_NEAR(steps, 100, 1);  // float frames of 0.1 s land either side of a pass end
    EXPECT_NEAR(g.value, 0.25f, 1e-3f);  // pass 100 runs forward
    h.Complete();  // finishes the pass under way
    EXPECT_TRUE(done);
    EXPECT_FLOAT_EQ(g.value, 1);
    EXPECT_FALSE(h.IsActive());
}

TEST_F(LoopTest, ALongFrameCrossesSeveralPasses) {
    Gauge g;
    int steps = 0;
    g.To(*obj, 1, 0.1f).SetEase(Ease::Linear).SetLoops(5, LoopType::Incremental).OnStepComplete([&] { ++steps; });
    Step(0.35f);
    EXPECT_EQ(steps, 3);
    EXPECT_NEAR(g.value, 3.5f, 1e-4f);
}

TEST_F(LoopTest, RestartedLoopsReplayFromTheFirstStartValue) {
    Gauge g;
    g.value = 2;
    g.To(*obj, 1, 1).SetRelative().SetEase(Ease::Linear).SetLoops(2);
    Step(1.5f);
    EXPECT_FLOAT_EQ(g.value, 2.5f);  // not re-read as 3 at the second pass
}

}  // namespace
}  // namespace pl::test
