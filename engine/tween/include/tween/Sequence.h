#pragma once
// A timeline of tweens, intervals and callbacks played as one tween: it can be delayed, eased
// (linear by default), looped, paused and killed as a whole. Build it before it starts; the
// tweens it takes in leave the engine's own list and play only as part of it.
//
// Children are rendered in timeline order going forward and in reverse order going back, so
// several children on one value hand over cleanly. A callback runs each time the playhead
// passes its time. Killing a nested tween (by target or id) silences it; the rest plays on.
// Incremental loops of a sequence replay it like Restart.
#include <memory>
#include <vector>

#include "tween/Tween.h"

namespace pl {

class Sequence : public Tween {
public:
    Sequence();
    ~Sequence() override;

    // Each returns false (with a warning) when the tween cannot join: the sequence has started,
    // or the tween is killed, started, already nested, or contains this sequence.
    bool Append(Tween* t);               // at the end
    bool Join(Tween* t);                 // at the start of the last thing added
    bool Insert(float time, Tween* t);   // at `time`
    bool Prepend(Tween* t);              // at 0, pushing the rest later
    void AppendInterval(float seconds);
    void PrependInterval(float seconds);
    void AppendCallback(TweenCallback f);
    void InsertCallback(float time, TweenCallback f);
    // Binds the sequence to an object: it is killed with KillTweensOf(object) and ends quietly
    // once the object is destroyed.
    void SetTarget(const Object& o) { SetTargetHandle(o.handle()); }

    size_t childCount() const { return entries_.size(); }

    int KillBound(Handle target, bool complete) override;
    int KillById(std::string_view id, bool complete) override;
    bool IsBoundTo(Handle target) const override;

protected:
    void Render(int loop, float frac, bool fireCallbacks) override;
    void OnRewound() override { includeStart_ = true; }
    void OnKilled(bool quietly) override;

private:
    struct Entry {
        float start = 0;
        std::unique_ptr<Tween> tween;  // or
        TweenCallback callback;
    };
    std::unique_ptr<Tween> Adopt(Tween* t, const char* what);
    bool Open(const char* what) const;
    void Place(float start, Entry e, bool first = false);
    void Grow(float end);
    void Shift(float seconds);
    // Moves the sequence's own playhead to `pos`; false when a callback interrupted it.
    bool MoveTo(float pos, bool fire);
    void RewindChildren();

    std::vector<Entry> entries_;  // sorted by start; ties keep the order they were added in
    float lastStart_ = 0;         // where Join places a tween
    float pos_ = 0;               // playhead within one pass
    int pass_ = 0;                // pass the playhead is in
    bool includeStart_ = true;    // callbacks at exactly pos_ still due (a fresh pass)
};

}  // namespace pl
