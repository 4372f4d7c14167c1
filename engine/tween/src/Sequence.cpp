/*
 * Plays child tweens and callbacks at set times on one timeline, and is itself a Tween. Building
 * takes each child out of its engine, keeps entries_ sorted by start and stretches the duration to
 * the latest end. In play, Render turns loop and fraction into a position, and MoveTo walks the
 * entries from the old position to the new one, driving children with Goto. A callback may kill or
 * move the sequence, so the walk stops when playhead() has changed.
 */
#include "tween/Sequence.h"

#include <algorithm>

#include "base/Log.h"
#include "tween/TweenEngine.h"

namespace pl {

// The duration starts at 0 and grows with the entries. An ease other than Linear bends the time of
// the children as a whole.
Sequence::Sequence() : Tween(0) { SetEase(Ease::Linear); }

Sequence::~Sequence() = default;

// ---- building ----

bool Sequence::Open(const char* what) const {
    if (!started()) return true;
    log::Warn("Sequence {}: ignored, the sequence has already started", what);
    return false;
}

// Takes ownership of t, or returns null with a warning. The refusals all come before Detach, so a
// refused tween stays with its engine and plays on alone.
std::unique_ptr<Tween> Sequence::Adopt(Tween* t, const char* what) {
    if (!Open(what)) return {};
    if (!t || t->killed()) {
        log::Warn("Sequence {}: ignored, the tween is not active", what);
        return {};
    }
    if (t->parent_) {
        log::Warn("Sequence {}: ignored, the tween is already in a sequence", what);
        return {};
    }
    // t may be this sequence or the outermost one around it; owning it would close a ring of
    // owners.
    for (const Tween* s = this; s; s = s->parent_)
        if (s == t) {
            log::Warn("Sequence {}: ignored, a sequence cannot contain itself", what);
            return {};
        }
    if (t->started()) {
        log::Warn("Sequence {}: ignored, the tween has already started", what);
        return {};
    }
    if (!t->engine_) {
        log::Warn("Sequence {}: ignored, the tween does not belong to an engine", what);
        return {};
    }
    // An endless span would make the sequence's duration infinite. This must follow the started()
    // test, since SetLoops ignores a started tween.
    if (t->loops() == kInfiniteLoops) {
        log::Warn("Sequence {}: an endless tween plays one pass inside a sequence", what);
        t->SetLoops(1, t->loopType());
    }
    std::unique_ptr<Tween> owned = t->engine_->Detach(t);
    if (owned) owned->parent_ = this;
    return owned;
}

// Entries with equal starts keep the order they were added in, unless first is set, which puts the
// new one ahead of them. Negative times count as 0.
void Sequence::Place(float start, Entry e, bool first) {
    e.start = std::max(0.f, start);
    auto at = first ? std::lower_bound(entries_.begin(), entries_.end(), e.start,
                                       [](const Entry& x, float s) { return x.start < s; })
                    : std::upper_bound(entries_.begin(), entries_.end(), e.start,
                                       [](float s, const Entry& x) { return s < x.start; });
    // Read before the move below, which empties e.tween.
    const float end = e.start + (e.tween ? static_cast<float>(e.tween->Span()) : 0.f);
    entries_.insert(at, std::move(e));
    Grow(end);
}

void Sequence::Grow(float end) { SetDuration(std::max(duration(), end)); }

// lastStart_ moves too, so a later Join still lines up with the same entry.
void Sequence::Shift(float seconds) {
    for (Entry& e : entries_) e.start += seconds;
    lastStart_ += seconds;
    SetDuration(duration() + seconds);
}

// With a duration of 2, appending a span of 3 starts it at 2 and makes the duration 5; a Join
// after that also starts at 2.
bool Sequence::Append(Tween* t) {
    auto owned = Adopt(t, "Append");
    if (!owned) return false;
    lastStart_ = duration();
    Place(lastStart_, {0, std::move(owned), {}});
    return true;
}

bool Sequence::Join(Tween* t) {
    auto owned = Adopt(t, "Join");
    if (!owned) return false;
    Place(lastStart_, {0, std::move(owned), {}});
    return true;
}

bool Sequence::Insert(float time, Tween* t) {
    auto owned = Adopt(t, "Insert");
    if (!owned) return false;
    lastStart_ = std::max(0.f, time);
    Place(lastStart_, {0, std::move(owned), {}});
    return true;
}

bool Sequence::Prepend(Tween* t) {
    auto owned = Adopt(t, "Prepend");
    if (!owned) return false;
    // Opens a gap as long as the new tween before placing it at 0.
    Shift(static_cast<float>(owned->Span()));
    lastStart_ = 0;
    Place(0, {0, std::move(owned), {}}, true);
    return true;
}

void Sequence::AppendInterval(float seconds) {
    if (!Open("AppendInterval")) return;
    // A following Join starts at the beginning of the gap, not after it.
    lastStart_ = duration();
    SetDuration(duration() + std::max(0.f, seconds));
}

void Sequence::PrependInterval(float seconds) {
    if (Open("PrependInterval")) Shift(std::max(0.f, seconds));
}

void Sequence::AppendCallback(TweenCallback f) {
    if (!Open("AppendCallback")) return;
    lastStart_ = duration();
    Place(lastStart_, {0, nullptr, std::move(f)});
}

// Leaves lastStart_ alone, unlike AppendCallback, so a following Join still pairs with the earlier
// entry.
void Sequence::InsertCallback(float time, TweenCallback f) {
    if (!Open("InsertCallback")) return;
    Place(time, {0, nullptr, std::move(f)});
}

// ---- playing ----

void Sequence::Render(int loop, float frac, bool fire) {
    const uint32_t stamp = playhead();
    const bool yoyo = loopType() == LoopType::Yoyo;
    if (loop < pass_) {
        // Back across pass ends (a reversed parent): rebuild the state silently.
        RewindChildren();
        pass_ = loop;
        fire = false;
    }
    // Each pass that a long frame skipped is played to its end first. Going from pass 0 to 2
    // finishes 0 and 1 before moving within 2. Yoyo passes need no rewind, as the next one runs
    // back from where the last stopped.
    while (pass_ < loop) {
        const bool backwards = yoyo && (pass_ & 1);
        if (!MoveTo(backwards ? 0.f : duration(), fire)) return;
        ++pass_;
        if (!yoyo) {
            RewindChildren();
            if (killed() || playhead() != stamp) return;
            // pos_ is 0 again, and without this a callback placed at 0 would be missed on every
            // pass after a rewind.
            includeStart_ = true;
        }
    }
    // Clamped because an overshooting ease would leave the timeline.
    MoveTo(std::clamp(Progress(loop, frac), 0.f, 1.f) * duration(), fire);
}

// Returns false when a callback or child killed or moved the sequence. pos_ is then left as it is,
// since the nested call has already set the state.
bool Sequence::MoveTo(float b, bool fire) {
    const uint32_t stamp = playhead();
    auto interrupted = [&] { return killed() || playhead() != stamp; };
    const float a = pos_;
    if (b >= a) {
        for (size_t i = 0; i < entries_.size(); ++i) {
            Entry& e = entries_[i];
            if (e.start > b) break;
            if (!e.tween) {
                // The interval leaves out its starting point, so a callback fires once when a move
                // ends on it and not again when the next one leaves it. Moving 1 to 2 fires one at
                // 2; moving back to 1 fires one at 1 but not the one at 2.
                const bool reached = includeStart_ ? e.start >= a : e.start > a;
                if (reached && fire && e.callback) {
                    e.callback();
                    if (interrupted()) return false;
                }
                continue;
            }
            Tween* t = e.tween.get();
            if (t->killed()) continue;
            const double local = std::min<double>(b - e.start, t->Span());
            // A finished child stands still without repeating its updates. An unstarted one must
            // go on even at local 0, or it would never begin.
            if (t->started() && t->elapsed() == local) continue;
            t->Goto(local, fire);
            if (interrupted()) return false;
        }
    } else {
        // Latest first, so where two children drive the same value, the earlier one writes last
        // and its state wins.
        for (size_t i = entries_.size(); i-- > 0;) {
            Entry& e = entries_[i];
            if (!e.tween) {
                if (fire && e.callback && e.start >= b && e.start < a) {
                    e.callback();
                    if (interrupted()) return false;
                }
                continue;
            }
            Tween* t = e.tween.get();
            // A child that never started has changed nothing, so there is nothing to undo.
            if (t->killed() || !t->started()) continue;
            const double local = std::clamp<double>(b - e.start, 0.0, t->Span());
            if (t->elapsed() == local) continue;
            t->Goto(local, fire);
            if (interrupted()) return false;
        }
    }
    pos_ = b;
    includeStart_ = false;
    return true;
}

// Puts started children back to their start values without callbacks, latest first for the same
// reason as the backward walk.
void Sequence::RewindChildren() {
    for (size_t i = entries_.size(); i-- > 0;) {
        Tween* t = entries_[i].tween.get();
        if (t && !t->killed() && t->started()) t->Goto(0, false);
    }
    pos_ = 0;
}

// ---- kill ----

void Sequence::OnKilled(bool quietly) {
    // A quiet end stays quiet for the children, so none of their kill callbacks run.
    for (Entry& e : entries_) {
        if (!e.tween) continue;
        if (quietly) e.tween->EndQuietly();
        else e.tween->Kill(false);
    }
}

// A match on the sequence kills it whole and counts as 1. Otherwise matching children are killed
// one by one, and the sequence plays on and skips them.
int Sequence::KillBound(Handle target, bool complete) {
    if (killed()) return 0;
    if (Tween::KillBound(target, complete)) return 1;
    int n = 0;
    for (Entry& e : entries_)
        if (e.tween) n += e.tween->KillBound(target, complete);
    return n;
}

int Sequence::KillById(std::string_view id, bool complete) {
    if (killed()) return 0;
    if (Tween::KillById(id, complete)) return 1;
    int n = 0;
    for (Entry& e : entries_)
        if (e.tween) n += e.tween->KillById(id, complete);
    return n;
}

bool Sequence::IsBoundTo(Handle target) const {
    if (Tween::IsBoundTo(target)) return true;
    if (killed()) return false;
    for (const Entry& e : entries_)
        if (e.tween && e.tween->IsBoundTo(target)) return true;
    return false;
}

}  // namespace pl
