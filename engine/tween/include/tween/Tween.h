#pragma once
// A timed change driven by a TweenEngine. Its timeline is an optional delay followed by `loops`
// passes of `duration` seconds each. Every point of that timeline renders one state, so a tween
// can be advanced, jumped, rewound or played inside a sequence by the same Goto.
//
// A tween bound to a target (the object whose values it writes) checks the target's handle
// before every access; once the target is destroyed the tween ends quietly: no callbacks run.
// Killing, completing or creating tweens from inside a callback is safe: killed tweens are only
// marked, and freed by the engine at its next Update.
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "base/Object.h"
#include "scene/AnimationCurve.h"
#include "tween/Easing.h"
#include "tween/TweenTypes.h"

namespace pl {

class Sequence;
class TweenEngine;

using TweenCallback = std::function<void()>;

class Tween : public Object {
public:
    static constexpr Ease kDefaultEase = Ease::OutQuad;
    static constexpr int kInfiniteLoops = -1;

    // `target` is the object the tween writes to (none for sequences and free tweens).
    explicit Tween(float duration, Handle target = {});
    ~Tween() override;

    // ---- settings: give them before the tween starts ----
    void SetDelay(float seconds);
    void SetEase(Ease ease);
    // A designer's curve over t in [0, 1] replaces the ease.
    void SetEase(const AnimationCurve& curve);
    // `loops` passes in all; -1 plays forever, 0 counts as 1.
    void SetLoops(int loops, LoopType type = LoopType::Restart);
    // The end value is an offset from the value at start.
    void SetRelative(bool relative = true) { relative_ = relative; }
    // Swaps the ends: the tween jumps to the given end value now (an offset from the current
    // value when `relative`) and plays back to the current value. Value tweens only.
    virtual void From(bool relative = false);
    void SetId(std::string id) { id_ = std::move(id); }
    // Runs on unscaled time, so a time scale of 0 does not pause it.
    void SetIgnoreTimeScale(bool ignore = true) { ignoreTimeScale_ = ignore; }
    // A completed tween is killed at once (the default); keep it to Restart or Rewind it later.
    void SetAutoKill(bool autoKill) { autoKill_ = autoKill; }

    // Callbacks, each called on the main thread from the tween's update:
    // OnStart once, when the delay has passed; OnUpdate after every render; OnStepComplete at
    // the end of each pass; OnComplete when the last pass ends; OnKill when killed (not when
    // ended quietly by a destroyed target).
    void OnStart(TweenCallback f) { onStart_ = std::move(f); }
    void OnUpdate(TweenCallback f) { onUpdate_ = std::move(f); }
    void OnStepComplete(TweenCallback f) { onStepComplete_ = std::move(f); }
    void OnComplete(TweenCallback f) { onComplete_ = std::move(f); }
    void OnKill(TweenCallback f) { onKill_ = std::move(f); }

    // ---- control ----
    // Moves the playhead by dt seconds (the engine calls this for top-level tweens).
    void Advance(float dt);
    // Renders the state at `time` seconds on the timeline (delay included).
    void Goto(double time, bool fireCallbacks);
    // Jumps to `seconds` after the delay, as if played there (callbacks on the way run).
    void Seek(float seconds);
    void Pause();
    void Play();
    // Back to the start values and playing again; start values are not captured anew.
    void Restart();
    // Back to the start values, paused.
    void Rewind();
    // Jumps to the end (of the current pass for endless loops) and completes.
    void Complete();
    // Stops here, or with `complete` jumps to the end first (OnComplete runs).
    void Kill(bool complete = false);

    // ---- queries ----
    bool killed() const { return killed_; }
    bool started() const { return started_; }
    bool complete() const { return complete_; }
    bool paused() const { return paused_; }
    bool IsPlaying() const { return !killed_ && !paused_ && !complete_; }
    float delay() const { return delay_; }
    // Length of one pass.
    float duration() const { return duration_; }
    int loops() const { return loops_; }
    LoopType loopType() const { return loopType_; }
    int completedLoops() const { return completedLoops_; }
    // Playhead on the timeline, delay included.
    double elapsed() const { return elapsed_; }
    // Length of the timeline: delay plus all passes (infinite for endless loops).
    double Span() const;
    bool relative() const { return relative_; }
    bool ignoresTimeScale() const { return ignoreTimeScale_; }
    bool autoKill() const { return autoKill_; }
    const std::string& id() const { return id_; }
    Handle target() const { return target_; }
    Sequence* parent() const { return parent_; }

    // Kills this tween, or the nested tweens, bound to `target` / carrying `id`; returns how many.
    virtual int KillBound(Handle target, bool complete);
    virtual int KillById(std::string_view id, bool complete);
    // Whether this tween, or a nested one, is alive and bound to `target`.
    virtual bool IsBoundTo(Handle target) const;

protected:
    // Captures start values when the delay first ends; false when the target is gone.
    virtual bool Setup() { return true; }
    // Renders point `frac` (0..1) of pass `loop`.
    virtual void Render(int loop, float frac, bool fireCallbacks) = 0;
    // The playhead went back to the very start (Restart, Rewind).
    virtual void OnRewound() {}
    // This tween was killed; `quietly` when its target died.
    virtual void OnKilled(bool /*quietly*/) {}

    // Eased progress of pass `loop` at `frac`, running backwards on the odd passes of a yoyo.
    float Progress(int loop, float frac) const;
    // Whole changes an incremental loop adds before pass `loop`.
    int Increments(int loop) const { return loopType_ == LoopType::Incremental ? loop : 0; }
    // True while the target lives (or there is none); otherwise ends the tween quietly.
    bool CheckTarget();
    void EndQuietly();
    void SetTargetHandle(Handle h) { target_ = h; }
    void SetDuration(float d) { duration_ = d; }
    // Bumped by every Goto: a callback that moved the playhead ends the outer Goto.
    uint32_t playhead() const { return playhead_; }
    // Setting calls that come after start are ignored, with a warning naming `what`.
    bool Unstarted(const char* what) const;

private:
    friend class TweenEngine;
    friend class Sequence;
    bool Interrupted(uint32_t stamp) const { return killed_ || playhead_ != stamp; }
    // Starts the tween once its delay has passed; false when there is nothing to render.
    bool Begin(bool fire, uint32_t stamp);
    // Renders a pass point and runs the callbacks it reaches.
    void Show(int loop, float frac, bool done, int passesDone, bool fire, uint32_t stamp);
    bool Nested(const char* what) const;
    void MarkKilled();

    Handle target_;
    TweenEngine* engine_ = nullptr;
    size_t slot_ = 0;  // index in the engine's list
    Sequence* parent_ = nullptr;
    std::string id_;
    float duration_ = 0, delay_ = 0;
    double elapsed_ = 0;
    int loops_ = 1;
    LoopType loopType_ = LoopType::Restart;
    Ease ease_ = kDefaultEase;
    std::unique_ptr<AnimationCurve> curve_;
    int completedLoops_ = 0;
    uint32_t playhead_ = 0;
    bool started_ = false, complete_ = false, killed_ = false, paused_ = false;
    bool relative_ = false, ignoreTimeScale_ = false, autoKill_ = true;
    TweenCallback onStart_, onUpdate_, onStepComplete_, onComplete_, onKill_;
};

}  // namespace pl
