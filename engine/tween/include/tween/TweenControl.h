#pragma once
// The calls shared by TweenHandle and SequenceHandle. A handle is generation-checked: once its
// tween is killed (a completed tween is killed unless SetAutoKill(false)) every call does
// nothing and every query reads as empty, so keeping a handle is always safe.
#include <limits>
#include <string>

#include "base/Object.h"
#include "tween/Tween.h"

namespace pl {

template <class Self>
class TweenControl {
public:
    // The live tween, or nullptr once it is killed or freed.
    Tween* get() const {
        Tween* t = ref_.Get();
        return t && !t->killed() ? t : nullptr;
    }
    explicit operator bool() const { return get() != nullptr; }

    // ---- settings (chainable) ----
    Self& SetEase(Ease e) { return Do([&](Tween& t) { t.SetEase(e); }); }
    Self& SetEase(const AnimationCurve& c) { return Do([&](Tween& t) { t.SetEase(c); }); }
    Self& SetDelay(float seconds) { return Do([&](Tween& t) { t.SetDelay(seconds); }); }
    Self& SetLoops(int loops, LoopType type = LoopType::Restart) {
        return Do([&](Tween& t) { t.SetLoops(loops, type); });
    }
    Self& SetRelative(bool relative = true) { return Do([&](Tween& t) { t.SetRelative(relative); }); }
    Self& From(bool relative = false) { return Do([&](Tween& t) { t.From(relative); }); }
    Self& SetId(std::string id) { return Do([&](Tween& t) { t.SetId(std::move(id)); }); }
    Self& SetIgnoreTimeScale(bool ignore = true) { return Do([&](Tween& t) { t.SetIgnoreTimeScale(ignore); }); }
    Self& SetAutoKill(bool autoKill) { return Do([&](Tween& t) { t.SetAutoKill(autoKill); }); }
    Self& OnStart(TweenCallback f) { return Do([&](Tween& t) { t.OnStart(std::move(f)); }); }
    Self& OnUpdate(TweenCallback f) { return Do([&](Tween& t) { t.OnUpdate(std::move(f)); }); }
    Self& OnStepComplete(TweenCallback f) { return Do([&](Tween& t) { t.OnStepComplete(std::move(f)); }); }
    Self& OnComplete(TweenCallback f) { return Do([&](Tween& t) { t.OnComplete(std::move(f)); }); }
    Self& OnKill(TweenCallback f) { return Do([&](Tween& t) { t.OnKill(std::move(f)); }); }

    // ---- control ----
    Self& Pause() { return Do([](Tween& t) { t.Pause(); }); }
    Self& Play() { return Do([](Tween& t) { t.Play(); }); }
    Self& Restart() { return Do([](Tween& t) { t.Restart(); }); }
    Self& Rewind() { return Do([](Tween& t) { t.Rewind(); }); }
    Self& Complete() { return Do([](Tween& t) { t.Complete(); }); }
    // Jumps to `seconds` after the delay, as if played there.
    Self& Seek(float seconds) { return Do([&](Tween& t) { t.Seek(seconds); }); }
    void Kill(bool complete = false) {
        if (Tween* t = get()) t->Kill(complete);
    }

    // ---- queries ----
    bool IsActive() const { return get() != nullptr; }
    bool IsPlaying() const { return get() && get()->IsPlaying(); }
    bool IsComplete() const { return get() && get()->complete(); }
    // Seconds played after the delay: in all passes, or in the current pass only.
    float Elapsed(bool includeLoops = true) const {
        const Tween* t = get();
        if (!t) return 0;
        const double played = t->elapsed() > t->delay() ? t->elapsed() - t->delay() : 0.0;
        if (includeLoops || t->duration() <= 0) return static_cast<float>(played);
        const double pass = static_cast<double>(t->duration());
        return static_cast<float>(t->complete() ? pass : played - pass * t->completedLoops());
    }
    // Seconds of one pass, or of all passes (infinite for endless loops); the delay not counted.
    float Duration(bool includeLoops = true) const {
        const Tween* t = get();
        if (!t) return 0;
        if (!includeLoops) return t->duration();
        if (t->loops() == Tween::kInfiniteLoops && t->duration() > 0) return std::numeric_limits<float>::infinity();
        return t->duration() * static_cast<float>(t->loops());
    }
    int CompletedLoops() const { return get() ? get()->completedLoops() : 0; }

protected:
    TweenControl() = default;
    explicit TweenControl(Tween* t) : ref_(t) {}

private:
    template <class F>
    Self& Do(F&& f) {
        if (Tween* t = get()) f(*t);
        return static_cast<Self&>(*this);
    }
    Ref<Tween> ref_;
};

}  // namespace pl
