#pragma once
// A carried or walking person: plays its animations by kind, switches its body between carried
// (kinematic, trigger) and physical, and fails the level when it lands in the basket or a death
// zone while the level controller watches for that.
#include "base/Object.h"
#include "level/LevelTypes.h"
#include "scene/Component.h"
#include "tween/Animator.h"

namespace plumbline {

using AniType = LevelAniType;

class PlayerControl : public pl::Component {
    PL_COMPONENT(PlayerControl)
public:
    static constexpr const char* kTriggerIdle = "tri_idle";
    static constexpr const char* kTriggerWalk = "tri_walk";
    static constexpr const char* kTriggerWin1 = "tri_win_1";
    static constexpr const char* kTriggerWin2 = "tri_win_2";
    static constexpr const char* kTagBasket = "kuang";
    static constexpr const char* kTagDeath = "Death";

    pl::Ref<pl::Animator> ani;
    bool isNeedCheckFail = false;

    void Describe(pl::Reflect& r) override;
    void Start() override;
    void OnTriggerEnter(pl::Collider& other) override;

    // Fires the animator trigger of `type`; None fires nothing.
    void PlayAni(AniType type);
    // Multiplies the animator's playback speed.
    void SpeedAnimator(float speed);
    // Rigid body kinematic, collider a trigger.
    void DisableRigiAndCollider();
    // Rigid body dynamic, collider solid.
    void EnableRigiAndCollider();

    // The animator trigger a kind fires, or nullptr.
    static const char* TriggerFor(AniType type);

private:
    pl::Animator* Ani();
    void SetBodyPhysical(bool physical);
    void ReportFail();
};

}  // namespace plumbline
