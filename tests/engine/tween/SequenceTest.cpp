// Sequences: placement, timing, callback order, loops, nesting and kills.
#include "TweenFixture.h"

namespace pl::test {
namespace {

class SequenceTest : public TweenFixture {
protected:
    TweenHandle Linear(Gauge& g, float end, float duration) { return g.To(*obj, end, duration).SetEase(Ease::Linear); }
    auto Note(std::string s) {
        return [this, s] { log.push_back(s); };
    }
};

TEST_F(SequenceTest, AppendJoinInsertAndIntervalsPlaceTweensInTime) {
    Gauge a, b, c, d;
    SequenceHandle s = Tweens::Sequence()
                           .Append(Linear(a, 1, 1))      // 0..1
                           .Join(Linear(b, 1, 0.5f))     // 0..0.5
                           .AppendInterval(0.5f)         // 1..1.5
                           .Append(Linear(c, 1, 1))      // 1.5..2.5
                           .Insert(0.25f, Linear(d, 1, 1));  // 0.25..1.25
    EXPECT_FLOAT_EQ(s.Duration(), 2.5f);
    EXPECT_EQ(engine.activeCount(), 1u);  // the children play only as part of it
    Step(0.5f);
    EXPECT_FLOAT_EQ(a.value, 0.5f);
    EXPECT_FLOAT_EQ(b.value, 1);
    EXPECT_FLOAT_EQ(d.value, 0.25f);
    EXPECT_EQ(c.value, 0);
    Step(1.5f);
    EXPECT_FLOAT_EQ(a.value, 1);
    EXPECT_FLOAT_EQ(d.value, 1);
    EXPECT_FLOAT_EQ(c.value, 0.5f);
    Step(1);
    EXPECT_FLOAT_EQ(c.value, 1);
    EXPECT_FALSE(s.IsActive());
}

TEST_F(SequenceTest, PrependShiftsWhatIsThere) {
    Gauge a, b;
    SequenceHandle s = Tweens::Sequence().Append(Linear(a, 1, 1)).PrependInterval(0.5f).Prepend(Linear(b, 1, 0.5f));
    EXPECT_FLOAT_EQ(s.Duration(), 2);
    Step(0.25f);
    EXPECT_FLOAT_EQ(b.value, 0.5f);
    EXPECT_EQ(a.value, 0);
    Step(1.25f);
    EXPECT_FLOAT_EQ(a.value, 0.5f);
}

TEST_F(SequenceTest, TweensOnOneValueHandOverInOrder) {
    // The second move starts where the first ended, read when the playhead reaches it.
    Tweens::Sequence()
                           .Append(Tweens::LocalMoveX(*tr, 2, 1).SetEase(Ease::Linear))
                           .Append(Tweens::LocalMoveX(*tr, 0, 1).SetEase(Ease::Linear))
                           .SetLoops(2, LoopType::Yoyo);
    Step(0.9f);
    Step(0.6f);  // crosses the hand-over in one frame
    EXPECT_FLOAT_EQ(tr->localPosition().x, 1);
    Step(1);  // 0.5 into the way back: the second move in reverse
    EXPECT_FLOAT_EQ(tr->localPosition().x, 1);
    Step(1);
    EXPECT_FLOAT_EQ(tr->localPosition().x, 1);  // back through the first move
    Step(1);
    EXPECT_NEAR(tr->localPosition().x, 0, 1e-6f);
}

TEST_F(SequenceTest, CallbacksInterleaveWithTweensInTimeOrder) {
    Gauge a, b;
    Tweens::Sequence()
        .InsertCallback(0, Note("at 0"))
        .Append(Linear(a, 1, 1).OnComplete(Note("a done")))
        .AppendCallback(Note("at 1"))
        .Append(Linear(b, 1, 1).OnStart(Note("b start")))
        .AppendCallback(Note("at 2"))
        .OnComplete(Note("sequence done"));
    Step(0.5f);
    EXPECT_EQ(log, (std::vector<std::string>{"at 0"}));
    Step(1);  // crosses 1 in one frame
    EXPECT_EQ(log, (std::vector<std::string>{"at 0", "a done", "at 1", "b start"}));
    Step(1);
    EXPECT_EQ(log.back(), "sequence done");
    EXPECT_EQ(log[log.size() - 2], "at 2");
}

TEST_F(SequenceTest, LoopsReplayCallbacksAndRewindValues) {
    Gauge a;
    int calls = 0;
    Tweens::Sequence()
        .Append(Linear(a, 1, 1))
        .InsertCallback(0.5f, [&] { ++calls; })
        .SetLoops(3, LoopType::Restart);
    Step(0.75f);
    EXPECT_EQ(calls, 1);
    Step(0.5f);  // 1.25: the second pass has begun from the start value
    EXPECT_FLOAT_EQ(a.value, 0.25f);
    Step(1.75f);
    EXPECT_EQ(calls, 3);
    EXPECT_FLOAT_EQ(a.value, 1);
}

TEST_F(SequenceTest, YoyoRunsCallbacksOnceEachWay) {
    Gauge a;
    int calls = 0;
    Tweens::Sequence().Append(Linear(a, 1, 1)).InsertCallback(0.5f, [&] { ++calls; }).SetLoops(2, LoopType::Yoyo);
    Step(0.1f, 20);
    EXPECT_EQ(calls, 2);
    EXPECT_NEAR(a.value, 0, 1e-5f);
}

TEST_F(SequenceTest, NestedSequencesAndSequenceDelayAndEase) {
    Gauge a, b;
    SequenceHandle inner = Tweens::Sequence().Append(Linear(a, 1, 1)).Append(Linear(b, 1, 1));
    SequenceHandle outer = Tweens::Sequence().AppendInterval(1).Append(inner).SetDelay(0.5f).SetEase(Ease::InQuad);
    // Sequence time is eased as a whole: InQuad at half the 3 s gives 0.75 s in.
    Step(0.5f);
    Step(1.5f);
    EXPECT_EQ(a.value, 0);
    Step(0.5f);  // 2 s of 3: 4/9 of the time, 1.333 s in
    EXPECT_NEAR(a.value, 1.0f / 3, 1e-5f);
    EXPECT_TRUE(inner.IsActive());  // nested, driven by the outer sequence
    Step(1);
    EXPECT_FLOAT_EQ(b.value, 1);
    EXPECT_FALSE(outer.IsActive());
}

TEST_F(SequenceTest, BuildingIsClosedOnceItPlays) {
    Gauge a, b;
    SequenceHandle s = Tweens::Sequence().Append(Linear(a, 1, 1));
    TweenHandle late = Linear(b, 1, 1);
    Step(0.5f);
    s.Append(late);
    EXPECT_FLOAT_EQ(s.Duration(), 1);
    EXPECT_TRUE(late.IsPlaying());  // still plays on its own
    // A tween cannot sit in two sequences, nor a sequence in itself.
    SequenceHandle t = Tweens::Sequence();
    t.Append(t);
    EXPECT_EQ(t.sequence()->childCount(), 0u);
}

TEST_F(SequenceTest, KillAsAWholeOrChildByTarget) {
    GameObject* other = Make("Other");
    Gauge a;
    bool seqDone = false;
    Tweens::Sequence()
                           .Append(Tweens::LocalMoveX(*tr, 4, 1).SetEase(Ease::Linear))
                           .Join(Tweens::To(*other, [&] { return a.value; }, [&](float v) { a.value = v; }, 1.f, 1)
                                     .SetEase(Ease::Linear))
                           .OnComplete([&] { seqDone = true; });
    Step(0.5f);
    EXPECT_TRUE(Tweens::IsTweening(tr));
    EXPECT_EQ(Tweens::KillTweensOf(tr), 1);
    Step(0.5f);
    EXPECT_FLOAT_EQ(tr->localPosition().x, 2);  // silenced where it was
    EXPECT_FLOAT_EQ(a.value, 1);                // the rest played on
    EXPECT_TRUE(seqDone);

    Gauge b;
    SequenceHandle whole = Tweens::Sequence().Append(Linear(b, 1, 1)).SetId("intro");
    Step(0.25f);
    EXPECT_EQ(Tweens::Kill("intro"), 1);
    Step(1);
    EXPECT_FLOAT_EQ(b.value, 0.25f);
    EXPECT_FALSE(whole.IsActive());

    // Bound to a target, the sequence goes with it.
    Gauge c;
    Tweens::Sequence().Append(Linear(c, 1, 1)).SetTarget(*other);
    EXPECT_EQ(Tweens::KillTweensOf(other), 1);
}

TEST_F(SequenceTest, CompleteRunsTheRestAndKillWithCompleteToo) {
    Gauge a, b;
    Tweens::Sequence().Append(Linear(a, 1, 1)).AppendCallback(Note("cb")).Append(Linear(b, 1, 1)).SetId("s");
    Step(0.25f);
    Tweens::Kill("s", true);
    EXPECT_FLOAT_EQ(a.value, 1);
    EXPECT_FLOAT_EQ(b.value, 1);
    EXPECT_EQ(log, (std::vector<std::string>{"cb"}));
}

}  // namespace
}  // namespace pl::test
