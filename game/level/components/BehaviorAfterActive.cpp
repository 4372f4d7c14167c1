/*
 * Runs a set of flagged reactions on responseTrans, with tarTrans supplying the goal pose, parent
 * or body. OnEnable does the immediate ones and starts up to two independent routines, one for the
 * staged reactions after time_wait and one for hiding after time_hide_wait. Update handles the
 * continuous spin, whose speed the staged routine may replace.
 */
#include "level/components/BehaviorAfterActive.h"

#include "audio/AudioSource.h"
#include "base/Log.h"
#include "core/GameData.h"
#include "level/components/EfectControl.h"
#include "physics/FixedJoint.h"
#include "physics/Rigidbody.h"
#include "scene/GameObject.h"
#include "scene/Reflect.h"
#include "scene/Transform.h"
#include "time/Time.h"
#include "tween/Animator.h"
#include "tween/Easing.h"
#include "tween/Tweens.h"

namespace plumbline {

void BehaviorAfterActive::Describe(pl::Reflect& r) {
    r.Field("responseTrans", responseTrans);
    r.Field("tarTrans", tarTrans);
    r.Field("time_wait", time_wait);
    r.Field("time_ani", time_ani);
    r.Field("isNeedScale", isNeedScale);
    r.Field("isNeedPlayAni", isNeedPlayAni);
    r.Field("aniName", aniName);
    r.Field("isNeedMove", isNeedMove);
    r.Field("isNeedRoate", isNeedRoate);
    r.Field("isNeedCircleRotate", isNeedCircleRotate);
    r.Field("rotateSpeed", rotateSpeed);
    r.Field("isNeedReduceParticleSize", isNeedReduceParticleSize);
    r.Field("isNeedHideStr", isNeedHideStr);
    r.Field("time_hide_wait", time_hide_wait);
    r.Field("isNeedParentIt", isNeedParentIt);
    r.Field("isNeedFixIt", isNeedFixIt);
    r.Field("isNeedRigiKineTrue", isNeedRigiKineTrue);
    r.Field("isNeedRigiKineFalse", isNeedRigiKineFalse);
    r.Field("isNeedKillTween", isNeedKillTween);
    r.Field("isNeedAddSound", isNeedAddSound);
    r.Field("soundClip", soundClip);
    r.Field("isNeedCircleSound", isNeedCircleSound);
    r.Field("soundVolume", soundVolume);
    r.Field("isNeedStopSoundVolume", isNeedStopSoundVolume);
}

// reacted_ is set before anything else, so enabling the object again neither repeats the reactions
// nor starts second routines.
void BehaviorAfterActive::OnEnable() {
    if (reacted_) return;
    reacted_ = true;
    if (responseTrans) {
        if (!responseTrans->gameObject().activeSelf()) responseTrans->gameObject().SetActive(true);
        StartRoutine("WaitPlayResponseAfterActive", WaitPlayResponseAfterActive());
    }
    // Reaches direct children only and does not wait for time_wait.
    if (isNeedReduceParticleSize && responseTrans)
        for (pl::Transform* child : responseTrans->children())
            if (auto* e = child->gameObject().GetComponent<EfectControl>()) e->SetEnabled(true);
    // The hide delay counts from activation, not from the end of the staged reactions: with
    // time_wait 1 and time_hide_wait 3, the object hides two seconds after they begin.
    if (isNeedHideStr) StartRoutine("WaitHide", WaitHide());
    if (isNeedParentIt && responseTrans && NeedsTarget("isNeedParentIt")) responseTrans->SetParent(tarTrans.Get(), true);
}

// Does not wait for the staged routine: until that sets a speed, the spin uses rotateSpeed from
// the scene data.
void BehaviorAfterActive::Update() {
    if (isNeedCircleRotate && responseTrans) responseTrans->Rotate({0, rotateSpeed * pl::Time::deltaTime(), 0});
}

// Callers test their flag first, so the warning appears only for a reaction that was asked for;
// that reaction is skipped and the others go on.
bool BehaviorAfterActive::NeedsTarget(const char* what) const {
    if (tarTrans) return true;
    pl::log::Warn("BehaviorAfterActive on '{}': {} needs tarTrans", gameObject().name(), what);
    return false;
}

pl::Routine BehaviorAfterActive::WaitPlayResponseAfterActive() {
    co_await pl::Wait(time_wait);
    // The object may have gone during the wait, so the reference is tested again before use.
    if (!responseTrans) co_return;
    pl::Transform& t = *responseTrans;
    if (isNeedScale && NeedsTarget("isNeedScale")) pl::Tweens::Scale(t, tarTrans->localScale(), time_ani);
    if (isNeedPlayAni)
        if (auto* a = t.gameObject().GetComponent<pl::Animator>()) a->SetTrigger(aniName);
    if (isNeedMove && NeedsTarget("isNeedMove")) pl::Tweens::Move(t, tarTrans->position(), time_ani).SetEase(pl::Ease::Linear);
    if (isNeedRoate && NeedsTarget("isNeedRoate")) pl::Tweens::Rotate(t, tarTrans->eulerAngles(), time_ani);
    // One full turn per time_ani: 0.5 s gives 720 degrees per second. A zero or negative time
    // keeps the speed from the scene data and avoids dividing by zero.
    if (isNeedCircleRotate && time_ani > 0) rotateSpeed = kFullTurn / time_ani;
    if (isNeedFixIt) Fix();
    auto* rb = t.gameObject().GetComponent<pl::Rigidbody>();
    if (isNeedRigiKineTrue && rb) rb->SetIsKinematic(true);
    // With both flags set this later call decides, leaving the body non-kinematic.
    if (isNeedRigiKineFalse && rb) rb->SetIsKinematic(false);
    if (isNeedKillTween) pl::Tweens::KillTweensOf(&t);
    if (isNeedAddSound) AddSound();
    if (isNeedStopSoundVolume)
        if (auto* s = t.gameObject().GetComponent<pl::AudioSource>()) s->Stop();
}

// Reuses a joint already on the object. The target is optional here: without one, or without a
// body on it, the connected body is not set.
void BehaviorAfterActive::Fix() {
    pl::GameObject& go = responseTrans->gameObject();
    auto* joint = go.GetComponent<pl::FixedJoint>();
    if (!joint) joint = go.AddComponent<pl::FixedJoint>();
    if (tarTrans)
        if (auto* body = tarTrans->gameObject().GetComponent<pl::Rigidbody>()) joint->SetConnectedBody(body);
}

void BehaviorAfterActive::AddSound() {
    const GameData* data = GameData::Instance();
    // With sound effects switched off no source is added at all; without a GameData instance the
    // sound plays.
    if (data && !data->IsCanPlaySounEffect()) return;
    auto* s = responseTrans->gameObject().AddComponent<pl::AudioSource>();
    s->playOnAwake = false;
    s->loop = isNeedCircleSound;
    s->volume = soundVolume;
    s->clip = soundClip;
    // Playback starts here, after loop, volume and clip are in place, since playOnAwake is off.
    s->Play();
}

pl::Routine BehaviorAfterActive::WaitHide() {
    co_await pl::Wait(time_hide_wait);
    if (responseTrans) responseTrans->gameObject().SetActive(false);
}

}  // namespace plumbline
