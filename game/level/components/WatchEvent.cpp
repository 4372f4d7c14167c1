/*
 * Plays an object's reaction each time it is enabled and puts it back when it is disabled.
 * Enabling records the world pose of `responseTrans` and starts a delayed routine that fires a
 * trigger and tweens towards `tarTrans`; disabling restores the recorded pose. Presses and
 * releases are passed to static events, so one listener hears every instance.
 */
#include "level/components/WatchEvent.h"

#include "scene/GameObject.h"
#include "scene/Reflect.h"
#include "scene/Transform.h"
#include "tween/Animator.h"
#include "tween/Easing.h"
#include "tween/Tweens.h"

namespace plumbline {

void WatchEvent::Describe(pl::Reflect& r) {
    r.Field("ani", ani);
    r.Field("ani_cameraWatch", ani_cameraWatch);
    r.Field("ani_click", ani_click);
    r.Field("ani_default", ani_default);
    r.Field("responseTrans", responseTrans);
    r.Field("tarTrans", tarTrans);
    r.Field("time_wait", time_wait);
    r.Field("time_ani", time_ani);
    r.Field("isNeedPlayAni", isNeedPlayAni);
    r.Field("aniName", aniName);
    r.Field("isNeedMove", isNeedMove);
    r.Field("isNeedRoate", isNeedRoate);
    r.Method("PlayCameraWatchAni", &WatchEvent::PlayCameraWatchAni);
}

void WatchEvent::Fire(const std::string& trigger) {
    if (ani && !trigger.empty()) ani->SetTrigger(trigger);
}

void WatchEvent::OnEnable() {
    if (!responseTrans) return;
    pos_init = responseTrans->position();
    rota_init = responseTrans->rotation();
    // Guards OnDisable against restoring the default pose at the origin when none was ever
    // recorded.
    remembered_ = true;
    StartRoutine("WaitPlayResponseAfterActive", WaitPlayResponseAfterActive());
}

void WatchEvent::OnDisable() {
    if (!responseTrans || !remembered_) return;
    // The tweens must go before the pose is restored, or a running one would pull the object away
    // again.
    pl::Tweens::KillTweensOf(responseTrans.Get());
    responseTrans->SetPositionAndRotation(pos_init, rota_init);
}

void WatchEvent::Start() { Fire(ani_default); }

pl::Routine WatchEvent::WaitPlayResponseAfterActive() {
    co_await pl::Wait(time_wait);
    // Checked again because the object may have gone during the wait.
    if (!responseTrans) co_return;
    if (isNeedPlayAni)
        if (auto* a = responseTrans->gameObject().GetComponent<pl::Animator>()) a->SetTrigger(aniName);
    if (tarTrans) {
        // Move and turn start together and both last `time_ani`; the goal is read once here, so a
        // target that moves later isn't followed.
        if (isNeedMove) pl::Tweens::Move(*responseTrans, tarTrans->position(), time_ani).SetEase(pl::Ease::Linear);
        if (isNeedRoate) pl::Tweens::Rotate(*responseTrans, tarTrans->eulerAngles(), time_ani);
    }
}

void WatchEvent::PlayCameraWatchAni() { Fire(ani_cameraWatch); }

void WatchEvent::OnPointerDown(pl::PointerEventData& e) {
    Fire(ani_click);
    PointerDownEvent.Invoke(*this, e);
}

void WatchEvent::OnPointerUp(pl::PointerEventData& e) { PointerUpEvent.Invoke(*this, e); }

}  // namespace plumbline
