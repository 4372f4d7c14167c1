#pragma once
// A level's little show, staged from scene data around the controller's states: a sound
// repeated at random pauses while the player works, objects shown when the console rises, a
// step is done, the load is put down or the level fails, and at success the main character
// turning, walking to a place and a reward object appearing. It never changes the game state.
#include "audio/AudioClip.h"
#include "base/Object.h"
#include "level/LevelTypes.h"
#include "scene/Resources.h"
#include "time/Behaviour.h"
#include "time/Routine.h"

namespace pl { class AudioSource; }

namespace plumbline {

class SuccessResponse : public pl::Behaviour {
    PL_COMPONENT(SuccessResponse)
public:
    static constexpr float kDefaultBeforeStart = 1.2f;
    static constexpr float kDefaultAdjustTime = 0.5f;
    static constexpr float kDefaultMoveTime = 2.f;
    static constexpr float kDefaultStepDelay = 0.5f;
    static constexpr int kDefaultCircleInterval = 3;
    static constexpr int kCircleIntervalSpread = 2;  // pauses of interval .. interval + spread s
    static constexpr float kCircleFirstWait = 2.f;
    static constexpr float kDefaultVolume = 1.f;

    pl::Ref<pl::Transform> player_main;
    bool isNeedAdjustRotate = false;
    float time_beforeStart = kDefaultBeforeStart;
    float adjustTime = kDefaultAdjustTime;
    pl::Ref<pl::Transform> tarTransInfo;
    bool isNeedMoveSomeWhere = false;
    pl::Ref<pl::Transform> tarPos;
    bool isNeedRotateWithMove = false;
    float aniTime_move = kDefaultMoveTime;
    bool isNeedActiveSth_succ = false;
    pl::Ref<pl::Transform> trans_beActive_succ;
    bool isNeedActiveSth = false;
    pl::Ref<pl::Transform> trans_beActive;
    float time_afterCompetePutDown = kDefaultStepDelay;
    bool isNeedAdjustRotate_competeStep1 = false;
    pl::Ref<pl::Transform> trans_competeStep1;
    float time_afterCompetePutDown_step1 = kDefaultStepDelay;
    bool isNeedActiveSth_step1 = false;
    pl::Ref<pl::Transform> trans_beActive_step1;
    float time_activeAfterCompetePutDown_step1 = kDefaultStepDelay;
    bool isNeedCirclePlaySound = false;
    int time_interval_circle = kDefaultCircleInterval;
    float volum_circle = kDefaultVolume;
    pl::Asset<pl::AudioClip> circlePlaySound;
    bool IsNeedStopCircleWhenFinishStep1 = false;
    bool isNeedPlaySoundWenFinshStep2 = false;
    float time_wait_playSuccessSound = 0;
    pl::Asset<pl::AudioClip> soundWhenSuccess;
    float volum_success = kDefaultVolume;
    bool isNeedActiveSth_op = false;
    pl::Ref<pl::Transform> trans_beActive_op;
    float time_afterCompetePutDown_op = kDefaultStepDelay;

    void Describe(pl::Reflect& r) override;
    void Start() override;
    void OnDisable() override;

    void HandleGameStateEvent(StateType type);

    ToolType currType() const { return currType_; }
    bool CircleSoundRunning() const { return IsRoutineRunning("WaitPlayCircleSound"); }
    pl::AudioSource* CircleSource() const { return circleSource_.Get(); }
    pl::AudioSource* SuccessSource() const { return successSource_.Get(); }

private:
    pl::Routine WaitPlayCircleSound();
    pl::Routine WaitPlayJustPutDownCompete_Op();
    pl::Routine WaitPlayJustPutDownCompete_step1();
    pl::Routine WaitPlayCompeteFirstStep();
    pl::Routine WaitPlayJustPutDownCompete();
    pl::Routine WaitPlaySuccessSound();
    pl::Routine WaitPlayJustPutDownCompete_Fail();
    pl::Routine WaitPlaySuccessAni();
    void StopCircle();
    static void Show(bool flag, const pl::Ref<pl::Transform>& t);
    static bool SoundOn();

    ToolType currType_ = ToolType::Default;
    bool isInFistResponseState_ = true;
    // Failure object: not set from scene data, kept for the sequence's shape.
    bool isNeedActiveSth_fail_ = false;
    pl::Ref<pl::Transform> trans_beActive_fail_;
    float time_afterCompetePutDown_fail_ = kDefaultStepDelay;
    pl::Ref<pl::AudioSource> circleSource_, successSource_;
    bool subscribed_ = false;
};

}  // namespace plumbline
