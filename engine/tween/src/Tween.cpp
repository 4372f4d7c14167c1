/*
 * Keeps a tween's clock and turns it into passes, progress and callbacks. Moves go through Goto,
 * or through Complete for endless tweens; Begin captures the start once the delay is over, then
 * Show renders and reports. Derived types supply Setup and Render. Callbacks may move or kill the
 * tween, so each move takes a new playhead_ stamp and gives up when Interrupted says it is no
 * longer current. Killing only marks the tween, and its engine frees it later.
 */
#include "tween/Tween.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "base/Log.h"
#include "tween/TweenEngine.h"

namespace pl {

Tween::Tween(float duration, Handle target) : target_(target), duration_(std::max(0.f, duration)) {}

Tween::~Tween() = default;

// ---- settings ----

bool Tween::Unstarted(const char* what) const {
    if (!started_) return true;
    log::Warn("Tween {}: ignored, the tween has already started", what);
    return false;
}

void Tween::SetDelay(float seconds) {
    if (Unstarted("SetDelay")) delay_ = std::max(0.f, seconds);
}

void Tween::SetEase(Ease ease) {
    ease_ = ease;
    // Progress prefers a curve over the ease, so an old curve must go for the new ease to count.
    curve_.reset();
}

void Tween::SetEase(const AnimationCurve& curve) {
    if (curve.empty()) {
        log::Warn("Tween SetEase: the curve has no keys; keeping the ease {}", EnumName(ease_));
        return;
    }
    curve_ = std::make_unique<AnimationCurve>(curve);
}

void Tween::SetLoops(int loops, LoopType type) {
    if (!Unstarted("SetLoops")) return;
    // Any negative count means endless, and 0 is raised to 1.
    loops_ = loops < 0 ? kInfiniteLoops : std::max(1, loops);
    loopType_ = type;
}

void Tween::From(bool) { log::Warn("Tween From: this kind of tween has no start value to swap"); }

// ---- timeline ----

double Tween::Span() const {
    // Tested before the loops, so a tween of no length ends with its delay even if endless.
    // Otherwise delay 0.5, duration 2 and 3 loops give 6.5.
    if (duration_ <= 0) return delay_;
    if (loops_ == kInfiniteLoops) return std::numeric_limits<double>::infinity();
    return delay_ + static_cast<double>(duration_) * loops_;
}

float Tween::Progress(int loop, float frac) const {
    const bool backwards = loopType_ == LoopType::Yoyo && (loop & 1);
    // Flipped before the ease is applied, so the way back retraces the same curve.
    const float t = backwards ? 1 - frac : frac;
    return curve_ ? curve_->Evaluate(t) : Easing::Evaluate(ease_, t);
}

void Tween::Goto(double time, bool fire) {
    if (killed_) return;
    const uint32_t stamp = ++playhead_;
    time = std::clamp(time, 0.0, Span());
    // Stored before Begin, which compares it with the delay.
    elapsed_ = time;
    if (!Begin(fire, stamp)) return;

    // Where on which pass the playhead stands; a pass of no length is over at once.
    const double t = std::max(0.0, time - delay_);
    const bool endless = loops_ == kInfiniteLoops;
    // With duration 2 and 3 loops, t = 5 is loop 2 at 0.5. t = 6 must be caught here as loop 2 at
    // 1, or it would show the start of a fourth pass.
    if (duration_ <= 0 || (!endless && t >= static_cast<double>(duration_) * loops_)) {
        const int last = endless ? completedLoops_ : loops_ - 1;
        Show(last, 1, true, last + 1, fire, stamp);
        return;
    }
    const double passes = std::floor(t / duration_);
    const int loop = static_cast<int>(passes);
    const float frac = std::clamp(static_cast<float>((t - passes * duration_) / duration_), 0.f, 1.f);
    Show(loop, frac, false, loop, fire, stamp);
}

// Returns true when the tween may be shown. False covers a delay still running, a failed Setup, a
// lost target and an onStart_ that interrupted the move. Once started_ is set, Setup and onStart_
// do not run again.
bool Tween::Begin(bool fire, uint32_t stamp) {
    if (!CheckTarget()) return false;
    if (started_) return true;
    if (elapsed_ < delay_ || !Setup()) return false;
    started_ = true;
    if (fire && onStart_) onStart_();
    return !Interrupted(stamp);
}

void Tween::Show(int loop, float frac, bool done, int passesDone, bool fire, uint32_t stamp) {
    // A jump over two pass ends fires onStepComplete_ twice. A move backwards makes this negative
    // and fires none, but lowers the count so that replayed passes report again.
    const int newSteps = passesDone - completedLoops_;
    completedLoops_ = passesDone;
    // Marked before the callbacks, so one that calls Complete() does not play the end again.
    const bool completing = done && !complete_;
    complete_ = done;
    Render(loop, frac, fire);
    if (Interrupted(stamp)) return;
    if (fire && onUpdate_) {
        onUpdate_();
        if (Interrupted(stamp)) return;
    }
    for (int i = 0; fire && onStepComplete_ && i < newSteps; ++i) {
        onStepComplete_();
        if (Interrupted(stamp)) return;
    }
    if (completing && fire && onComplete_) onComplete_();
}

// ---- control ----

void Tween::Advance(float dt) {
    if (killed_ || paused_ || complete_) return;
    Goto(elapsed_ + dt, true);
    // A child of a sequence is left alive when complete, so that the sequence can rewind and
    // replay it.
    if (!killed_ && complete_ && autoKill_ && !parent_) Kill(false);
}

bool Tween::Nested(const char* what) const {
    if (!parent_) return false;
    log::Warn("Tween {}: ignored, the tween plays inside a sequence; control the sequence", what);
    return true;
}

void Tween::Seek(float seconds) {
    if (killed_ || Nested("Seek")) return;
    // Seconds count from the end of the delay, so Seek(0) skips the delay and starts the tween.
    Goto(delay_ + static_cast<double>(std::max(0.f, seconds)), true);
    if (!killed_ && complete_ && autoKill_) Kill(false);
}

void Tween::Pause() {
    if (!killed_ && !Nested("Pause")) paused_ = true;
}

void Tween::Play() {
    if (!killed_ && !Nested("Play")) paused_ = false;
}

void Tween::Restart() {
    if (killed_ || Nested("Restart")) return;
    Rewind();
    paused_ = false;
}

void Tween::Rewind() {
    if (killed_ || Nested("Rewind")) return;
    // Writes the start value back without callbacks. An unstarted tween has changed nothing and
    // only has its delay clock reset.
    if (started_) Goto(0, false);
    // Goto ends the tween if its target is gone.
    if (killed_) return;
    elapsed_ = 0;
    completedLoops_ = 0;
    complete_ = false;
    paused_ = true;
    OnRewound();
}

void Tween::Complete() {
    if (killed_ || complete_) return;
    // Going to Span() reports every pass not yet played; it needs a finite span.
    if (loops_ != kInfiniteLoops || duration_ <= 0) {
        Goto(Span(), true);
    } else {
        // Endless: finish the pass under way and stop at its end.
        const uint32_t stamp = ++playhead_;
        // Skips what is left of the delay, or Begin would refuse to start.
        elapsed_ = std::max<double>(elapsed_, delay_);
        if (!Begin(true, stamp)) return;
        const int pass = completedLoops_;
        // With duration 2 and two passes done, this is delay_ + 6.
        elapsed_ = delay_ + static_cast<double>(duration_) * (pass + 1);
        Show(pass, 1, true, pass + 1, true, stamp);
    }
    if (!killed_ && complete_ && autoKill_ && !parent_) Kill(false);
}

void Tween::Kill(bool complete) {
    if (killed_) return;
    if (complete) {
        const bool keep = autoKill_;
        autoKill_ = false;  // Complete must not kill first: OnKill belongs to this call
        Complete();
        autoKill_ = keep;
        if (killed_) return;
    }
    // Marked before the callbacks, so a Kill from inside one returns at once. A sequence's
    // children are killed before its own onKill_ runs.
    MarkKilled();
    OnKilled(false);
    if (onKill_) onKill_();
}

void Tween::EndQuietly() {
    if (killed_) return;
    MarkKilled();
    OnKilled(true);
}

void Tween::MarkKilled() {
    killed_ = true;
    if (engine_) engine_->MarkDirty();
}

// A tween without a target passes. One whose target no longer resolves ends quietly, so its
// callbacks do not run for an object that is gone.
bool Tween::CheckTarget() {
    if (!target_ || Object::Resolve(target_)) return true;
    EndQuietly();
    return false;
}

// ---- kill by target / id ----

int Tween::KillBound(Handle target, bool complete) {
    // The null test keeps a null handle from matching tweens that have no target.
    if (killed_ || !target_ || target_ != target) return 0;
    Kill(complete);
    return 1;
}

int Tween::KillById(std::string_view id, bool complete) {
    if (killed_ || id_ != id) return 0;
    Kill(complete);
    return 1;
}

bool Tween::IsBoundTo(Handle target) const { return !killed_ && target_ && target_ == target; }

}  // namespace pl
