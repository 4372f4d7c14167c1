// Targets that die, callbacks that kill or create tweens, and freeing.
#include <memory>

#include "TweenFixture.h"

namespace pl::test {
namespace {

class LifetimeTest : public TweenFixture {};

// The tweened value lives inside the component, so a write after the object is destroyed would
// land in freed memory.
struct Dial : Component {
    PL_COMPONENT(Dial)
public:
    float angle = 0;
};

TEST_F(LifetimeTest, DestroyedTargetEndsTheTweenQuietly) {
    bool called = false;
    // Both callbacks set the same flag, so the check below shows that the death of a target
    // triggers neither of them.
    TweenHandle move = Tweens::Move(*tr, {5, 0, 0}, 1).OnComplete([&] { called = true; }).OnKill([&] {
        called = true;
    });
    SequenceHandle seq = Tweens::Sequence().Append(Tweens::Scale(*tr, 2, 1)).SetLoops(-1);
    Step(0.5f);
    world.DestroyImmediate(obj);  // the transform is freed now
    Step(0.5f);
    Step(0.5f);
    EXPECT_FALSE(called);
    EXPECT_FALSE(move.IsActive());
    EXPECT_TRUE(seq.IsActive());  // a sequence without a target of its own plays on, empty-handed
    EXPECT_EQ(engine.activeCount(), 1u);
}

TEST_F(LifetimeTest, OwnerDestroyedInsideACallbackIsNotTouchedAfterwards) {
    // OnStart runs between reading the start value and the first write.
    Dial* d = obj->AddComponent<Dial>();
    bool updated = false;
    // Getter and setter hold the raw pointer `d`, which dangles as soon as OnStart destroys the
    // object. The engine has to notice this after OnStart returns and skip both the write and
    // OnUpdate.
    Tweens::To(*d, [d] { return d->angle; }, [d](float v) { d->angle = v; }, 90.f, 1)
        .OnStart([&] { world.DestroyImmediate(obj); })
        .OnUpdate([&] { updated = true; });
    Step(0.5f);
    EXPECT_FALSE(updated);
    EXPECT_EQ(engine.activeCount(), 0u);
}

TEST_F(LifetimeTest, KillAndCompleteFromInsideCallbacks) {
    Gauge a, b, c;
    TweenHandle hb;
    // a kills itself on its first update, and b (which comes later in the same frame).
    a.To(*obj, 1, 1).OnUpdate([&] {
        Tweens::KillTweensOf(obj);
    });
    hb = b.To(*obj, 1, 1);
    Step(0.5f);
    // a received its value before its OnUpdate ran, so it has moved, while b was killed before its
    // turn in the same frame.
    EXPECT_GT(a.value, 0);
    EXPECT_EQ(b.value, 0);
    EXPECT_FALSE(hb.IsActive());

    // c completes itself half way; its OnComplete runs once.
    int completes = 0;
    // Declared ahead of the chain because the callback uses the handle that the chain has yet to
    // return. It is assigned by the time a Step runs the callback.
    TweenHandle hc;
    hc = c.To(*obj, 1, 1).SetEase(Ease::Linear).OnUpdate([&] {
        if (c.value >= 0.5f) hc.Complete();
    }).OnComplete([&] { ++completes; });
    Step(0.5f);
    Step(0.5f);
    EXPECT_FLOAT_EQ(c.value, 1);
    EXPECT_EQ(completes, 1);
    EXPECT_FALSE(hc.IsActive());
}

TEST_F(LifetimeTest, TweensMadeInCallbacksStartNextFrame) {
    Gauge a, b;
    TweenHandle chained;
    a.To(*obj, 1, 0.5f).OnComplete([&] { chained = b.To(*obj, 1, 1).SetEase(Ease::Linear); });
    Step(0.5f);
    EXPECT_TRUE(chained.IsActive());
    // b was created in the frame that finished a and gets no time from it, so the next 0.25 s
    // bring it to exactly 0.25.
    EXPECT_EQ(b.value, 0);
    Step(0.25f);
    EXPECT_FLOAT_EQ(b.value, 0.25f);
}

TEST_F(LifetimeTest, RestartFromOwnOnCompleteLoopsByHand) {
    Gauge a;
    int rounds = 0;
    TweenHandle h;
    // Without SetAutoKill(false) the finished tween would not stay around to be restarted or to
    // answer IsComplete at the end.
    h = a.To(*obj, 1, 1).SetEase(Ease::Linear).SetAutoKill(false).OnComplete([&] {
        if (++rounds < 3) h.Restart();
    });
    // 2.5 s hold two full rounds and half of the third. The two steps further down pass 3 s, where
    // `rounds` reaches 3 and no restart follows.
    Step(0.5f, 5);
    EXPECT_EQ(rounds, 2);
    EXPECT_FLOAT_EQ(a.value, 0.5f);
    Step(0.5f, 2);
    EXPECT_EQ(rounds, 3);
    EXPECT_TRUE(h.IsComplete());
}

TEST_F(LifetimeTest, KillAllFromASequenceCallback) {
    Gauge a, b;
    bool bUpdated = false;
    Tweens::Sequence().Append(a.To(*obj, 1, 0.1f)).AppendCallback([] { Tweens::KillAll(); }).Append(a.To(*obj, 2, 1));
    b.To(*obj, 1, 1).OnUpdate([&] { bUpdated = true; });
    // A single frame crosses the end of the first move at 0.1 s and the callback placed there. a
    // is left at 1, and neither the second move nor b gets a turn.
    Step(0.2f);
    EXPECT_FALSE(bUpdated);
    EXPECT_FLOAT_EQ(a.value, 1);
    EXPECT_EQ(engine.activeCount(), 0u);
}

TEST_F(LifetimeTest, KilledTweensAreFreedAndHandlesOutliveTheEngine) {
    const size_t before = Object::LiveCount();
    Gauge a;
    auto local = std::make_unique<TweenEngine>();
    TweenEngine::SetCurrent(local.get());
    TweenHandle killed = a.To(*obj, 1, 1);
    TweenHandle kept = a.To(*obj, 1, 1);
    Tweens::Sequence().Append(a.To(*obj, 1, 1)).Append(a.To(*obj, 1, 1));
    // Two loose tweens, the sequence and its two children make five.
    EXPECT_EQ(Object::LiveCount(), before + 5);
    killed.Kill();
    // The count is read after an update, so a killed tween may be freed as late as that.
    local->Update(0.1f, 0.1f);
    EXPECT_EQ(Object::LiveCount(), before + 4);
    // The current engine is switched back before the local one is destroyed, or it would point at
    // a freed object.
    TweenEngine::SetCurrent(&engine);
    local.reset();
    EXPECT_EQ(Object::LiveCount(), before);
    EXPECT_FALSE(kept.IsActive());
    // There is nothing to compare here: the calls only have to be harmless on a handle whose
    // engine is gone.
    kept.Complete().SetEase(Ease::Linear);
}

}  // namespace
}  // namespace pl::test
