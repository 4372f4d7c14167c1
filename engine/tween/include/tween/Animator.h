#pragma once
// Plays an AnimatorController on an object's parts: named triggers switch states through the
// controller's transitions with a cross-fade; `speed` scales playback; a disabled animator holds
// its pose. Uses scaled time.
#include <map>
#include <memory>
#include <set>
#include <string>

#include "scene/GameObject.h"
#include "scene/Reflect.h"
#include "tween/AnimatorController.h"

namespace pl {

// The name of a controller under Animations/; scene data naming one that is not there is a problem.
struct ControllerName {
    std::string name;
    bool empty() const { return name.empty(); }
};

template <>
struct FieldCodec<ControllerName> : PlainCopy<ControllerName> {
    static constexpr const char* kName = "animator controller";
    static void Read(const YAML::Node& n, ControllerName& v, LoadContext& c);
};

class Animator : public Component {
    PL_COMPONENT(Animator)
public:
    ControllerName controller;  // "Animations/<name>.yaml"
    float speed = 1;

    // Queues a trigger; it stays set until a transition takes it.
    void SetTrigger(const std::string& name);
    void ResetTrigger(const std::string& name) { triggers_.erase(name); }
    // Jumps to a state at once, without a fade.
    void Play(const std::string& state);
    const std::string& currentState() const { return current_; }
    // Time in the current state over its length (grows past 1 for looping states).
    float normalizedTime() const;
    bool hasController() const { return ctrl_ != nullptr; }
    bool IsInTransition() const { return fadeDuration_ > 0 && fadeTime_ < fadeDuration_; }

    // Uses a controller made in code (tests, tools) instead of the named one.
    void SetControllerForTest(std::shared_ptr<AnimatorController> c) {
        ctrl_ = std::move(c);
        if (ctrl_) Enter(ctrl_->defaultState(), 0);
    }
    // Advances by dt seconds of animation time (Update calls it with scaled time).
    void Advance(float dt);

    void Awake() override;
    void Update() override;
    void Describe(Reflect& r) override;

private:
    void Enter(const std::string& state, float fade);
    void ApplyPose();
    Transform* Part(const std::string& path);

    std::shared_ptr<AnimatorController> ctrl_;
    std::string current_, previous_;
    float time_ = 0, previousTime_ = 0;
    float fadeTime_ = 0, fadeDuration_ = 0;
    std::set<std::string> triggers_;
    std::map<std::string, Ref<Transform>> parts_;
};

}  // namespace pl
