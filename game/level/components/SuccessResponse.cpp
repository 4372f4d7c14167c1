/*
 * Plays a level's timed reactions to changes of game state: showing objects, turning and moving
 * the main character, and sounds. Start subscribes to the level controller's state event and sets
 * up the audio sources. HandleGameStateEvent then starts a routine for each reaction, and each
 * routine waits its own delay before acting, so several can overlap. The repeating sound is the
 * exception: it runs from Start under a name, so that StopCircle can end it.
 */
#include "level/components/SuccessResponse.h"

#include "audio/AudioSource.h"
#include "base/Random.h"
#include "core/GameData.h"
#include "level/GameManager.h"
#include "scene/GameObject.h"
#include "scene/Reflect.h"
#include "scene/Transform.h"
#include "tween/Tweens.h"

namespace plumbline {

void SuccessResponse::Describe(pl::Reflect& r) {
    r.Field("player_main", player_main);
    r.Field("isNeedAdjustRotate", isNeedAdjustRotate);
    r.Field("time_beforeStart", time_beforeStart);
    r.Field("adjustTime", adjustTime);
    r.Field("tarTransInfo", tarTransInfo);
    r.Field("isNeedMoveSomeWhere", isNeedMoveSomeWhere);
    r.Field("tarPos", tarPos);
    r.Field("isNeedRotateWithMove", isNeedRotateWithMove);
    r.Field("aniTime_move", aniTime_move);
    r.Field("isNeedActiveSth_succ", isNeedActiveSth_succ);
    r.Field("trans_beActive_succ", trans_beActive_succ);
    r.Field("isNeedActiveSth", isNeedActiveSth);
    r.Field("trans_beActive", trans_beActive);
    r.Field("time_afterCompetePutDown", time_afterCompetePutDown);
    r.Field("isNeedAdjustRotate_competeStep1", isNeedAdjustRotate_competeStep1);
    r.Field("trans_competeStep1", trans_competeStep1);
    r.Field("time_afterCompetePutDown_step1", time_afterCompetePutDown_step1);
    r.Field("isNeedActiveSth_step1", isNeedActiveSth_step1);
    r.Field("trans_beActive_step1", trans_beActive_step1);
    r.Field("time_activeAfterCompetePutDown_step1", time_activeAfterCompetePutDown_step1);
    r.Field("isNeedCirclePlaySound", isNeedCirclePlaySound);
    r.Field("time_interval_circle", time_interval_circle);
    r.Field("volum_circle", volum_circle);
    r.Field("circlePlaySound", circlePlaySound);
    r.Field("IsNeedStopCircleWhenFinishStep1", IsNeedStopCircleWhenFinishStep1);
    r.Field("isNeedPlaySoundWenFinshStep2", isNeedPlaySoundWenFinshStep2);
    r.Field("time_wait_playSuccessSound", time_wait_playSuccessSound);
    r.Field("soundWhenSuccess", soundWhenSuccess);
    r.Field("volum_success", volum_success);
    r.Field("isNeedActiveSth_op", isNeedActiveSth_op);
    r.Field("trans_beActive_op", trans_beActive_op);
    r.Field("time_afterCompetePutDown_op", time_afterCompetePutDown_op);
}

void SuccessResponse::Start() {
    if (GameManager* gm = GameManager::Instance()) {
        // Read once here; a later change of the controller's levelType is not seen by the handler.
        currType_ = gm->levelType;
        gm->GameStateChangeEvent.Add(this, &SuccessResponse::HandleGameStateEvent);
        subscribed_ = true;
    }
    // Each sound gets its own source, so the repeating clip and the success clip keep separate
    // volumes and can play over each other.
    auto addSource = [this](const pl::Asset<pl::AudioClip>& clip, float volume) {
        auto* s = gameObject().AddComponent<pl::AudioSource>();
        s->playOnAwake = false;
        s->loop = false;
        s->volume = volume;
        s->clip = clip;
        return s;
    };
    if (isNeedCirclePlaySound) {
        circleSource_.Reset(addSource(circlePlaySound, volum_circle));
        StartRoutine("WaitPlayCircleSound", WaitPlayCircleSound());
    }
    if (isNeedPlaySoundWenFinshStep2) successSource_.Reset(addSource(soundWhenSuccess, volum_success));
}

void SuccessResponse::OnDisable() {
    // Removes the handler only if Start added it, and the cleared flag keeps a second disable from
    // removing it again. The controller may already be gone by then, hence the null check.
    if (!subscribed_) return;
    if (GameManager* gm = GameManager::Instance()) gm->GameStateChangeEvent.Remove(this, &SuccessResponse::HandleGameStateEvent);
    subscribed_ = false;
}

bool SuccessResponse::SoundOn() {
    const GameData* d = GameData::Instance();
    // With no GameData present, sounds count as on.
    return !d || d->IsCanPlaySounEffect();
}

// Shows the object only when its flag is set and the reference still holds one, so callers need no
// checks of their own.
void SuccessResponse::Show(bool flag, const pl::Ref<pl::Transform>& t) {
    if (flag && t) t->gameObject().SetActive(true);
}

// Ends the repeats only. The source itself is not touched, so a clip that is already sounding is
// not cut off here.
void SuccessResponse::StopCircle() { StopRoutine("WaitPlayCircleSound"); }

void SuccessResponse::HandleGameStateEvent(StateType type) {
    switch (type) {
        case StateType::OptionFloor: {
            StartRoutine(WaitPlayJustPutDownCompete_Op());
            // On the rope tools, the option phase marks the end of the first step, so this is
            // where their repeating sound stops if it is set to end with step 1. Other tools leave
            // it running here.
            const bool ropeTool =
                currType_ == ToolType::XiPan || currType_ == ToolType::GouZi || currType_ == ToolType::Plane;
            if (ropeTool && IsNeedStopCircleWhenFinishStep1 && isNeedCirclePlaySound) StopCircle();
            break;
        }
        case StateType::JustCompetePutDown_1:
            // Two separate routines, because showing the object and turning trans_competeStep1
            // have their own delays and neither waits for the other.
            StartRoutine(WaitPlayJustPutDownCompete_step1());
            StartRoutine(WaitPlayCompeteFirstStep());
            if (IsNeedStopCircleWhenFinishStep1) {
                // The event that finds this flag unset only sets it; the next one stops the sound.
                // The repeat therefore lasts through the first put-down and ends at the second.
                if (isInFistResponseState_) StopCircle();
                else isInFistResponseState_ = true;
            }
            break;
        case StateType::JustCompetePutDown:
            StartRoutine(WaitPlayJustPutDownCompete());
            if (isNeedPlaySoundWenFinshStep2) StartRoutine(WaitPlaySuccessSound());
            // The opposite setting of IsNeedStopCircleWhenFinishStep1: a sound not tied to step 1
            // goes on until the final put-down.
            if (!IsNeedStopCircleWhenFinishStep1 && isNeedCirclePlaySound) StopCircle();
            break;
        case StateType::Success: StartRoutine(WaitPlaySuccessAni()); break;
        case StateType::Failed: StartRoutine(WaitPlayJustPutDownCompete_Fail()); break;
        default: break;
    }
}

pl::Routine SuccessResponse::WaitPlayCircleSound() {
    co_await pl::Wait(kCircleFirstWait);
    while (true) {
        // Once the player has switched sounds off the repeat is over for this level.
        if (!SoundOn()) co_return;
        if (circleSource_) circleSource_->Play();
        // A new random pause in whole seconds is drawn for each round, so the sound does not fall
        // into a fixed beat. It counts from the start of the clip, since Play is not waited for.
        const int pause = pl::Random::Range(time_interval_circle, time_interval_circle + kCircleIntervalSpread + 1);
        co_await pl::Wait(static_cast<float>(pause));
    }
}

pl::Routine SuccessResponse::WaitPlayJustPutDownCompete_Op() {
    co_await pl::Wait(time_afterCompetePutDown_op);
    Show(isNeedActiveSth_op, trans_beActive_op);
}

pl::Routine SuccessResponse::WaitPlayJustPutDownCompete_step1() {
    co_await pl::Wait(time_activeAfterCompetePutDown_step1);
    Show(isNeedActiveSth_step1, trans_beActive_step1);
}

pl::Routine SuccessResponse::WaitPlayCompeteFirstStep() {
    co_await pl::Wait(time_afterCompetePutDown_step1);
    // Shares tarTransInfo and adjustTime with the success turn below, so changing either affects
    // both reactions.
    if (isNeedAdjustRotate_competeStep1 && trans_competeStep1 && tarTransInfo) {
        pl::Tweens::Rotate(*trans_competeStep1, tarTransInfo->eulerAngles(), adjustTime);
        co_await pl::Wait(adjustTime);
    }
}

pl::Routine SuccessResponse::WaitPlayJustPutDownCompete() {
    co_await pl::Wait(time_afterCompetePutDown);
    Show(isNeedActiveSth, trans_beActive);
}

pl::Routine SuccessResponse::WaitPlaySuccessSound() {
    co_await pl::Wait(time_wait_playSuccessSound);
    // Sound is checked after the wait, so switching it off during the delay still silences the
    // clip. The source exists only if isNeedPlaySoundWenFinshStep2 was set when Start ran.
    if (SoundOn() && successSource_) successSource_->Play();
}

pl::Routine SuccessResponse::WaitPlayJustPutDownCompete_Fail() {
    co_await pl::Wait(time_afterCompetePutDown_fail_);
    Show(isNeedActiveSth_fail_, trans_beActive_fail_);
}

// The turn finishes before the move begins, while the turn that goes with the move runs alongside
// it. With time_beforeStart 1, adjustTime 0.5 and aniTime_move 2, the first turn runs from 1 to
// 1.5 s and the move from 1.5 to 3.5 s. A part whose flag or reference is missing is skipped along
// with its wait.
pl::Routine SuccessResponse::WaitPlaySuccessAni() {
    co_await pl::Wait(time_beforeStart);
    if (isNeedAdjustRotate && player_main && tarTransInfo) {
        pl::Tweens::Rotate(*player_main, tarTransInfo->eulerAngles(), adjustTime);
        co_await pl::Wait(adjustTime);
    }
    if (isNeedMoveSomeWhere && player_main && tarPos) {
        pl::Tweens::Move(*player_main, tarPos->position(), aniTime_move);
        if (isNeedRotateWithMove) pl::Tweens::Rotate(*player_main, tarPos->eulerAngles(), aniTime_move);
    }
    // Nothing waits for the move, so the object appears as the move starts: at 1.5 s in that
    // example, not at 3.5 s.
    Show(isNeedActiveSth_succ, trans_beActive_succ);
}

}  // namespace plumbline
