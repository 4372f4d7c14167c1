#pragma once
// A reaction staged from scene data, run once when its object first becomes active: after a
// delay the responding object scales, animates, moves, turns, spins, joins a body, changes its
// body's kind, stops its tweens and starts or stops a sound, each as flagged and in that order.
#include <string>

#include "audio/AudioClip.h"
#include "base/Object.h"
#include "scene/Resources.h"
#include "time/Behaviour.h"
#include "time/Routine.h"

namespace plumbline {

class BehaviorAfterActive : public pl::Behaviour {
    PL_COMPONENT(BehaviorAfterActive)
public:
    static constexpr float kDefaultAniTime = 0.5f;
    static constexpr float kDefaultSoundVolume = 1.f;
    static constexpr float kFullTurn = 360.f;

    pl::Ref<pl::Transform> responseTrans;
    pl::Ref<pl::Transform> tarTrans;
    float time_wait = 0;
    float time_ani = kDefaultAniTime;
    bool isNeedScale = false;
    bool isNeedPlayAni = false;
    std::string aniName;
    bool isNeedMove = false;
    bool isNeedRoate = false;
    bool isNeedCircleRotate = false;
    float rotateSpeed = 0;
    bool isNeedReduceParticleSize = false;
    bool isNeedHideStr = false;
    float time_hide_wait = 0;
    bool isNeedParentIt = false;
    bool isNeedFixIt = false;
    bool isNeedRigiKineTrue = false;
    bool isNeedRigiKineFalse = false;
    bool isNeedKillTween = false;
    bool isNeedAddSound = false;
    pl::Asset<pl::AudioClip> soundClip;
    bool isNeedCircleSound = false;
    float soundVolume = kDefaultSoundVolume;
    bool isNeedStopSoundVolume = false;

    void Describe(pl::Reflect& r) override;
    void OnEnable() override;
    void Update() override;

private:
    pl::Routine WaitPlayResponseAfterActive();
    pl::Routine WaitHide();
    void Fix();
    void AddSound();
    bool NeedsTarget(const char* what) const;

    bool reacted_ = false;
};

}  // namespace plumbline
