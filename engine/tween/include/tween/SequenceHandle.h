/*
 * Wraps a sequence in a chainable handle, where each building call goes through Do and turns into
 * a no-op once the sequence is killed or freed. Settings and playback control come from
 * TweenControl, whose calls return this same type, so both kinds mix in one chain.
 */
#pragma once
// A handle to a sequence: builds it and controls it as a whole.
//   Tweens::Sequence().Append(Tweens::Scale(t, 1.2f, 0.3f)).AppendInterval(0.3f)
//                     .Append(Tweens::Scale(t, 1, 0.15f)).AppendCallback([] { ... });
#include "tween/Sequence.h"
#include "tween/TweenHandle.h"

namespace pl {

class SequenceHandle : public TweenControl<SequenceHandle> {
public:
    SequenceHandle() = default;
    explicit SequenceHandle(Sequence* s) : TweenControl(s) {}
    operator TweenHandle() const { return TweenHandle(get()); }

    // The downcast holds because the only constructor that takes a tween accepts a Sequence.
    Sequence* sequence() const { return static_cast<Sequence*>(get()); }

    // The bool from Sequence is dropped here and in the other joining calls, so a refused tween
    // does not break the chain.
    SequenceHandle& Append(const TweenHandle& t) { return Do([&](Sequence& s) { s.Append(t.get()); }); }
    SequenceHandle& Join(const TweenHandle& t) { return Do([&](Sequence& s) { s.Join(t.get()); }); }
    SequenceHandle& Insert(float time, const TweenHandle& t) {
        return Do([&](Sequence& s) { s.Insert(time, t.get()); });
    }
    SequenceHandle& Prepend(const TweenHandle& t) { return Do([&](Sequence& s) { s.Prepend(t.get()); }); }
    SequenceHandle& AppendInterval(float seconds) { return Do([&](Sequence& s) { s.AppendInterval(seconds); }); }
    SequenceHandle& PrependInterval(float seconds) { return Do([&](Sequence& s) { s.PrependInterval(seconds); }); }
    SequenceHandle& AppendCallback(TweenCallback f) {
        return Do([&](Sequence& s) { s.AppendCallback(std::move(f)); });
    }
    SequenceHandle& InsertCallback(float time, TweenCallback f) {
        return Do([&](Sequence& s) { s.InsertCallback(time, std::move(f)); });
    }
    SequenceHandle& SetTarget(const Object& o) { return Do([&](Sequence& s) { s.SetTarget(o); }); }

private:
    // Hides the private Do of the base to hand f a Sequence instead of a Tween. It calls f before
    // returning, so lambdas may capture arguments by reference.
    template <class F>
    SequenceHandle& Do(F&& f) {
        if (Sequence* s = sequence()) f(*s);
        return *this;
    }
};

}  // namespace pl
