/*
 * Plays the states of a shared controller on a transform and the parts below it. Awake loads the
 * controller and enters its default state; each Update then moves the clocks, takes at most one
 * transition and writes the pose. The current and previous state each keep their own time, so both
 * go on moving while one fades into the other. A null controller, after an empty name or a failed
 * load, turns playback into a no-op.
 */
#include "tween/Animator.h"

#include "base/Log.h"
#include "time/Time.h"

namespace pl {

void FieldCodec<ControllerName>::Read(const YAML::Node& n, ControllerName& v, LoadContext& c) {
    FieldCodec<std::string>::Read(n, v.name, c);
    // An empty name is valid and means no animation, since Awake returns early on it; lenient
    // loads accept missing controllers too.
    if (v.name.empty() || c.lenient) return;
    if (!AnimatorController::Find(v.name))
        c.Fail(n, "no animator controller named '" + v.name + "' (Animations/" + v.name + ".yaml)");
}

void Animator::Describe(Reflect& r) {
    r.Field("controller", controller);
    r.Field("speed", speed);
    r.Method("SetTrigger", &Animator::SetTrigger);
    r.Method("Play", &Animator::Play);
}

void Animator::Awake() {
    if (controller.empty()) return;
    ctrl_ = AnimatorController::Load(controller.name);
    if (!ctrl_) {
        log::Error("Animator on '{}': no animator controller '{}'", gameObject().name(), controller.name);
        return;
    }
    Enter(ctrl_->defaultState(), 0);
}

// Stays set until a transition uses it, even across state changes; setting it twice before that
// counts once.
void Animator::SetTrigger(const std::string& name) { triggers_.insert(name); }

void Animator::Play(const std::string& state) {
    if (!ctrl_ || !ctrl_->State(state)) return;
    Enter(state, 0);
    ApplyPose();
}

float Animator::normalizedTime() const {
    const AnimState* s = ctrl_ ? ctrl_->State(current_) : nullptr;
    return s ? time_ / s->length : 0.f;
}

void Animator::Enter(const std::string& state, float fade) {
    previous_ = current_;
    previousTime_ = time_;
    current_ = state;
    time_ = 0;
    fadeTime_ = 0;
    // The first state entered has nothing to fade from, so it shows at full weight at once.
    fadeDuration_ = previous_.empty() ? 0 : fade;
}

void Animator::Update() { Advance(Time::deltaTime() * speed); }

void Animator::Advance(float dt) {
    if (!ctrl_) return;
    const AnimState* cur = ctrl_->State(current_);
    if (!cur) return;
    time_ += dt;
    previousTime_ += dt;
    fadeTime_ += dt;
    // Triggered transitions first, then those taken at the end of the state.
    for (const AnimTransition& t : ctrl_->transitions()) {
        // List order decides between transitions that fit: the first one is taken and ends the
        // loop.
        if (t.from != AnimTransition::kAnyState && t.from != current_) continue;
        if (!t.trigger.empty() && triggers_.count(t.trigger)) {
            triggers_.erase(t.trigger);
            Enter(t.to, t.duration);
            break;
        }
        // Time is not wrapped for looping states, so this also fires for them, at the end of the
        // first pass.
        if (t.trigger.empty() && t.exitTime && time_ >= cur->length) {
            Enter(t.to, t.duration);
            break;
        }
    }
    ApplyPose();
}

Transform* Animator::Part(const std::string& path) {
    auto it = parts_.find(path);
    // A cached part that no longer resolves is searched for again by path.
    if (it != parts_.end() && it->second) return it->second.Get();
    Transform* t = path == "." ? &transform() : transform().Find(path);
    parts_[path].Reset(t);
    return t;
}

namespace {
float LocalTime(const AnimState& s, float t) {
    // With length 2, time 5 samples a looping state at 1 and any other at its end, 2.
    if (s.loop) return std::fmod(t, s.length);
    return std::min(t, s.length);
}
}  // namespace

void Animator::ApplyPose() {
    const AnimState* cur = ctrl_->State(current_);
    const AnimState* prev = IsInTransition() ? ctrl_->State(previous_) : nullptr;
    const float w = prev ? fadeTime_ / fadeDuration_ : 1.f;
    const float tc = LocalTime(*cur, time_);
    const float tp = prev ? LocalTime(*prev, previousTime_) : 0.f;
    auto findTrack = [](const AnimState* s, const std::string& path) -> const AnimTrack* {
        if (!s) return nullptr;
        for (auto& tr : s->tracks)
            if (tr.path == path) return &tr;
        return nullptr;
    };
    for (const AnimTrack& tr : cur->tracks) {
        Transform* part = Part(tr.path);
        if (!part) continue;
        const AnimTrack* pt = findTrack(prev, tr.path);
        if (auto p = AnimatorController::Sample(tr.position, tc)) {
            auto q = pt ? AnimatorController::Sample(pt->position, tp) : std::nullopt;
            // When the previous state has no keys for this channel, the fade starts from the
            // part's present value. The same holds for rotation and scale below.
            part->SetLocalPosition(q ? glm::mix(*q, *p, w) : (prev ? glm::mix(part->localPosition(), *p, w) : *p));
        }
        if (auto r = AnimatorController::SampleRotation(tr.rotation, tc)) {
            auto q = pt ? AnimatorController::SampleRotation(pt->rotation, tp) : std::nullopt;
            part->SetLocalRotation(q ? glm::slerp(*q, *r, w) : (prev ? glm::slerp(part->localRotation(), *r, w) : *r));
        }
        if (auto s = AnimatorController::Sample(tr.scale, tc)) {
            auto q = pt ? AnimatorController::Sample(pt->scale, tp) : std::nullopt;
            part->SetLocalScale(q ? glm::mix(*q, *s, w) : (prev ? glm::mix(part->localScale(), *s, w) : *s));
        }
    }
}

}  // namespace pl
