#pragma once
// A magnet under a crane's load that takes over a two-step level's first step. Its first
// activation (at scene load) switches it off and tells the controller that step 2 starts from
// here and that the load stays where it was put down. When the level switches it on again it
// gathers every "Player" that enters its trigger onto the holding place of the same name,
// starts step 2 after a pause, and drops what it holds once the load is put down.
#include <vector>

#include "base/Object.h"
#include "level/LevelTypes.h"
#include "time/Behaviour.h"
#include "time/Routine.h"

namespace plumbline {

class HelpMagnetFunc : public pl::Behaviour {
    PL_COMPONENT(HelpMagnetFunc)
public:
    static constexpr const char* kTagPlayer = "Player";
    static constexpr float kEnterStep2Wait = 3.5f;
    static constexpr float kAfterStep2Wait = 2.f;
    static constexpr float kGatherTime = 0.5f;

    std::vector<pl::Ref<pl::Transform>> garbageList;
    bool isCanColloison = false;
    bool isFirst = true;

    void Describe(pl::Reflect& r) override;
    void OnEnable() override;
    void OnDestroy() override;
    void OnTriggerEnter(pl::Collider& other) override;

private:
    void HandleGameStateEvent(StateType type);
    pl::Routine WaitEnterFirstStep2();
    pl::Routine WaitRelease();
    bool Holds(const pl::Transform& t) const;

    bool subscribed_ = false;
};

}  // namespace plumbline
