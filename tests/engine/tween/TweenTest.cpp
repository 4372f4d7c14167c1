// Single tweens on plain values: timing, options, callbacks, control and handles.
#include "TweenFixture.h"

namespace pl::test {
namespace {

// Starts tweens on plain values through Gauge or Tweens::To, moves the engine on by hand and
// checks the value between steps. Time passes only through Step or engine.Update, so the step
// sizes alone decide how far a tween has come. The getter and setter reach back into test locals,
// so a local must outlive the steps played while its tween is active. Handles are used between
// steps to pause, seek or kill, and those calls show in the value at once, without another update.
class TweenTest : public TweenFixture {};

TEST_F(TweenTest, DefaultEaseIsOutQuadAndEndsExactly) {
    Gauge g;
    bool done = false;
    TweenHandle h = g.To(*obj, 4, 2).OnComplete([&] { done = true; });
    Step(1);
    // OutQuad(t) is 1 - (1 - t)^2, so half the time covers 0.75 of the way; a linear ease would
    // stand at 2 here.
    EXPECT_FLOAT_EQ(g.value, 3);  // 4 * OutQuad(0.5)
    EXPECT_FALSE(done);
    // Runs to 2.5 s, half a second past the end, so the value has to stop at 4 instead of
    // following the ease further.
    Step(1.5f);
    EXPECT_FLOAT_EQ(g.value, 4);
    EXPECT_TRUE(done);
    EXPECT_FALSE(h.IsActive());  // completed tweens are killed
}

TEST_F(TweenTest, DelayHoldsAndStartValueIsReadWhenItEnds) {
    Gauge g;
    bool started = false;
    g.To(*obj, 10, 1).SetEase(Ease::Linear).SetDelay(0.5f).OnStart([&] { started = true; });
    Step(0.4f);
    EXPECT_FALSE(started);
    EXPECT_EQ(g.value, 0);
    g.value = 6;  // moved by other code during the delay
    // The two steps add up to exactly the delay, so the tween starts here with none of its own
    // time played, and reads 6 as its start value.
    Step(0.1f);
    EXPECT_TRUE(started);
    Step(0.5f);
    EXPECT_FLOAT_EQ(g.value, 8);  // halfway from 6, not from 0
}

TEST_F(TweenTest, LeftoverTimeOfAFrameCarriesPastTheDelay) {
    Gauge g;
    g.To(*obj, 1, 1).SetEase(Ease::Linear).SetDelay(0.25f);
    // The frame is longer than the delay: 0.25 s of it use up the delay and the other 0.25 s are
    // played at once. Dropping the rest would leave the value at 0.
    Step(0.5f);
    EXPECT_FLOAT_EQ(g.value, 0.25f);
}

TEST_F(TweenTest, RelativeAndFrom) {
    struct Case {
        const char* name;
        float start, given;
        bool relative, from;
        float atStart, atEnd;
    };
    // The given number is the end value for a plain tween and the start value with From; relative
    // adds it to the current value. So "relative" runs from 2 to 2 + 3 = 5, and "relative from"
    // jumps to 5 + 2 = 7 and returns to 5.
    const Case cases[] = {
        {"relative", 2, 3, true, false, 2, 5},
        {"from", 5, 1, false, true, 1, 5},
        {"relative from", 5, 2, true, true, 7, 5},
    };
    for (const Case& c : cases) {
        Gauge g;
        g.value = c.start;
        TweenHandle h = g.To(*obj, c.given, 1).SetEase(Ease::Linear);
        if (c.from) h.From(c.relative);
        else h.SetRelative(c.relative);
        // From jumps to its start value at once, before any update.
        if (c.from) {
            EXPECT_FLOAT_EQ(g.value, c.atStart) << c.name;
        }
        Step(0.5f);
        EXPECT_FLOAT_EQ(g.value, (c.atStart + c.atEnd) / 2) << c.name;
        // Also finishes the tween, which kills it. That matters because g dies with this iteration
        // while the next one steps the same engine.
        Step(0.5f);
        EXPECT_FLOAT_EQ(g.value, c.atEnd) << c.name;
    }
}

TEST_F(TweenTest, IntsRoundAndColoursBlendPerChannel) {
    int coins = 0;
    Color tint{1, 0, 0, 1};
    Tweens::To(*obj, [&] { return coins; }, [&](int v) { coins = v; }, 10, 1).SetEase(Ease::Linear);
    Tweens::To(*obj, [&] { return tint; }, [&](const Color& c) { tint = c; }, Color{0, 1, 0, 0}, 1)
        .SetEase(Ease::Linear);
    // At 0.26 the int stands at 2.6, where cutting off the fraction would give 2. Red and alpha
    // fall to 0.74 while green climbs to 0.26.
    Step(0.26f);
    EXPECT_EQ(coins, 3);  // 2.6 rounds up
    EXPECT_NEAR(tint.r, 0.74f, 1e-5f);
    EXPECT_NEAR(tint.g, 0.26f, 1e-5f);
    EXPECT_NEAR(tint.a, 0.74f, 1e-5f);
}

TEST_F(TweenTest, CurveEaseReplacesTheEase) {
    Gauge g;
    // Progress runs twice as fast as time and holds at 2 past the end of the keys.
    g.To(*obj, 1, 1).SetEase(AnimationCurve::Linear(0, 0, 1, 2));
    Step(0.25f);
    EXPECT_FLOAT_EQ(g.value, 0.5f);
    Step(0.5f);
    // The curve gives 1.5 at 0.75 s, so progress above 1 carries the value beyond the end value of
    // 1 and is not clamped.
    EXPECT_FLOAT_EQ(g.value, 1.5f);
}

TEST_F(TweenTest, ZeroTimeScalePausesScaledTweensOnly) {
    Gauge scaled, unscaled;
    scaled.To(*obj, 1, 1).SetEase(Ease::Linear);
    unscaled.To(*obj, 1, 1).SetEase(Ease::Linear).SetIgnoreTimeScale();
    // The first argument is scaled time and the second unscaled: five frames add 0 to one tween
    // and 0.5 s to the other.
    for (int i = 0; i < 5; ++i) engine.Update(0, 0.1f);
    EXPECT_EQ(scaled.value, 0);
    EXPECT_FLOAT_EQ(unscaled.value, 0.5f);
    engine.Update(0.25f, 0.1f);
    EXPECT_FLOAT_EQ(scaled.value, 0.25f);
}

TEST_F(TweenTest, CallbacksRunInOrder) {
    Gauge g;
    g.To(*obj, 1, 0.2f)
        .OnStart([&] { log.push_back("start"); })
        .OnUpdate([&] { log.push_back("update"); })
        .OnStepComplete([&] { log.push_back("step"); })
        .OnComplete([&] { log.push_back("complete"); })
        .OnKill([&] { log.push_back("kill"); });
    // Two frames use up the 0.2 s; the third shows that nothing more is called after the kill.
    // Start and the first update share a frame, and the last update comes before step and
    // complete.
    Step(0.1f, 3);
    EXPECT_EQ(log, (std::vector<std::string>{"start", "update", "update", "step", "complete", "kill"}));
}

TEST_F(TweenTest, KillStopsWhereItIsOrCompletesFirst) {
    Gauge a, b;
    int completes = 0, kills = 0;
    TweenHandle ha = a.To(*obj, 1, 1).SetEase(Ease::Linear).OnComplete([&] { ++completes; }).OnKill([&] { ++kills; });
    TweenHandle hb = b.To(*obj, 1, 1).SetEase(Ease::Linear).OnComplete([&] { ++completes; }).OnKill([&] { ++kills; });
    Step(0.5f);
    ha.Kill();
    hb.Kill(true);
    EXPECT_FLOAT_EQ(a.value, 0.5f);
    EXPECT_FLOAT_EQ(b.value, 1);
    // Only the tween killed with true counts as completed, while the kill callback runs for both.
    EXPECT_EQ(completes, 1);
    EXPECT_EQ(kills, 2);
    Step(0.5f);
    EXPECT_FLOAT_EQ(a.value, 0.5f);
    EXPECT_FALSE(ha.IsActive());
    EXPECT_FALSE(hb.IsActive());
}

TEST_F(TweenTest, PausePlayRewindRestartComplete) {
    Gauge g;
    int completes = 0;
    // With auto-kill off the handle stays valid after completion, which the Restart further down
    // depends on.
    TweenHandle h = g.To(*obj, 1, 1).SetEase(Ease::Linear).SetAutoKill(false).OnComplete([&] { ++completes; });
    Step(0.25f);
    h.Pause();
    Step(0.5f);
    EXPECT_FLOAT_EQ(g.value, 0.25f);
    EXPECT_FALSE(h.IsPlaying());
    h.Play();
    Step(0.25f);
    EXPECT_FLOAT_EQ(g.value, 0.5f);

    h.Rewind();
    EXPECT_EQ(g.value, 0);
    Step(0.5f);
    EXPECT_EQ(g.value, 0);  // rewound tweens wait paused

    // Complete works on the paused, rewound tween too: it jumps to the end value and calls
    // OnComplete.
    h.Complete();
    EXPECT_FLOAT_EQ(g.value, 1);
    EXPECT_EQ(completes, 1);
    EXPECT_TRUE(h.IsActive());  // kept: auto-kill is off
    EXPECT_TRUE(h.IsComplete());

    g.value = 7;  // start values are not read again on restart
    // Restart writes back the 0 read at the first start, over the 7, and plays on without a call
    // to Play.
    h.Restart();
    EXPECT_EQ(g.value, 0);
    Step(0.5f);
    EXPECT_FLOAT_EQ(g.value, 0.5f);
    Step(0.5f);
    EXPECT_EQ(completes, 2);
}

TEST_F(TweenTest, ElapsedAndDurationQueries) {
    Gauge g;
    TweenHandle h = g.To(*obj, 1, 2).SetDelay(1).SetLoops(3);
    // The total is 3 loops of 2 s and leaves out the 1 s delay; passing false asks for a single
    // loop.
    EXPECT_FLOAT_EQ(h.Duration(), 6);
    EXPECT_FLOAT_EQ(h.Duration(false), 2);
    Step(0.5f);
    EXPECT_EQ(h.Elapsed(), 0);  // still in the delay
    // 3.5 s have now passed. Less the delay that is 2.5 s: one full loop of 2 s and 0.5 s of the
    // second.
    Step(3);
    EXPECT_FLOAT_EQ(h.Elapsed(), 2.5f);
    EXPECT_FLOAT_EQ(h.Elapsed(false), 0.5f);
    EXPECT_EQ(h.CompletedLoops(), 1);
    TweenHandle forever = g.To(*obj, 1, 2).SetLoops(-1);
    EXPECT_TRUE(std::isinf(forever.Duration()));
    // Seek takes elapsed time without the delay: 5.5 s is two loops and 1.5 s of the third.
    h.Seek(5.5f);
    EXPECT_EQ(h.CompletedLoops(), 2);
    EXPECT_FLOAT_EQ(h.Elapsed(false), 1.5f);
}

TEST_F(TweenTest, HandleToAFinishedTweenIsInert) {
    Gauge a, b;
    TweenHandle old = a.To(*obj, 1, 0.1f);
    Step(0.2f);
    ASSERT_FALSE(old.IsActive());
    // The freed tween's object slot is reused by the next one; the old handle must not reach it.
    TweenHandle fresh = b.To(*obj, 1, 1).SetEase(Ease::Linear);
    old.Kill();
    // Had these calls reached the new tween, it would be paused or on another ease, and b would
    // not be at 0.5 after the step.
    old.SetEase(Ease::InBack).Pause().SetLoops(-1);
    EXPECT_EQ(old.Elapsed(), 0);
    Step(0.5f);
    EXPECT_TRUE(fresh.IsPlaying());
    EXPECT_FLOAT_EQ(b.value, 0.5f);
    EXPECT_FALSE(TweenHandle().IsActive());
}

TEST_F(TweenTest, KillById) {
    Gauge a, b, c;
    a.To(*obj, 1, 1).SetId("pop");
    b.To(*obj, 1, 1).SetId("pop");
    c.To(*obj, 1, 1).SetId("slide");
    EXPECT_EQ(Tweens::Kill("pop"), 2);
    // The first call has removed both tweens from the engine, so the same id now matches nothing.
    EXPECT_EQ(Tweens::Kill("pop"), 0);
    Step(0.5f);
    EXPECT_EQ(a.value, 0);
    EXPECT_EQ(b.value, 0);
    EXPECT_GT(c.value, 0);
    EXPECT_EQ(Tweens::Kill("slide", true), 1);
    EXPECT_FLOAT_EQ(c.value, 1);
}

TEST_F(TweenTest, KillByTarget) {
    GameObject* other = Make("Other");
    Gauge a, b, c;
    // The object passed as owner is the target that the kill and query calls match on.
    a.To(*obj, 1, 1);
    b.To(*obj, 1, 1);
    c.To(*other, 1, 1);
    EXPECT_TRUE(Tweens::IsTweening(obj));
    EXPECT_EQ(Tweens::KillTweensOf(obj), 2);
    EXPECT_FALSE(Tweens::IsTweening(obj));
    EXPECT_TRUE(Tweens::IsTweening(other));
    Step(0.5f);
    EXPECT_EQ(a.value, 0);
    EXPECT_GT(c.value, 0);
    EXPECT_EQ(Tweens::KillTweensOf(other, true), 1);
    EXPECT_FLOAT_EQ(c.value, 1);
    // The count drops as soon as the kills return, with no update needed to clear the tweens away.
    EXPECT_EQ(engine.activeCount(), 0u);
}

}  // namespace
}  // namespace pl::test
