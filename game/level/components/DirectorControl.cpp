/*
 * Plays a hint gesture with two images: a routine swaps between them and a tween carries the first
 * from point1 to point2. Enabling the component and the show button both start that routine from
 * its first step. Hiding or disabling also kills the tween, which runs apart from the routine.
 */
#include "level/components/DirectorControl.h"

#include "scene/GameObject.h"
#include "scene/Reflect.h"
#include "tween/Animator.h"
#include "tween/Tweens.h"
#include "ui/UiImage.h"

namespace plumbline {

void DirectorControl::Describe(pl::Reflect& r) {
    r.Field("ima_1", ima_1);
    r.Field("ima_2", ima_2);
    r.Field("point1", point1);
    r.Field("point2", point2);
    r.Field("moveTime", moveTime);
    r.Field("isDirect_8Shape", isDirect_8Shape);
    r.Method("OnClickDirect", &DirectorControl::OnClickDirect);
}

void DirectorControl::Start() {
    if (ima_2) animator_.Reset(ima_2->gameObject().GetComponent<pl::Animator>());
    // animator_ is null until the line above has run, so an earlier SetAnimatorEnabled has no
    // effect and the call is repeated here.
    SetAnimatorEnabled(true);
}

void DirectorControl::OnEnable() {
    SetImagesScale(1.f);
    SetAnimatorEnabled(true);
    StartRoutine("WaitPlayCircle", WaitPlayCircle());
}

void DirectorControl::OnDisable() {
    // Routines stop with the object; the drag tween would otherwise finish while hidden.
    KillMove();
}

void DirectorControl::SetDir1_2_Pos(pl::Transform* trans1, pl::Transform* trans2) {
    // Local positions are copied as they are, so the places match on screen only if the parents of
    // both share the same space.
    if (point1 && trans1) point1->SetLocalPosition(trans1->localPosition());
    if (point2 && trans2) point2->SetLocalPosition(trans2->localPosition());
}

void DirectorControl::ResetDirectPos_direct_3(pl::Vec3 offset) {
    if (!ima_2) return;
    // When that parent is ima_1's transform, the offset lasts until the routine next puts ima_1
    // back on point1.
    if (pl::Transform* p = ima_2->transform().parent()) p->SetLocalPosition(p->localPosition() + offset);
}

void DirectorControl::ResetDirectPos_direct_4(pl::Vec3 offset) {
    if (point1) point1->SetLocalPosition(point1->localPosition() + offset);
    if (point2) point2->SetLocalPosition(point2->localPosition() + offset);
}

void DirectorControl::OnClickDirect(int btnIndex) {
    if (btnIndex == kBtnShow) {
        SetImagesScale(1.f);
        StopRoutine("WaitPlayCircle");
        StartRoutine("WaitPlayCircle", WaitPlayCircle());
        SetAnimatorEnabled(true);
    } else if (btnIndex == kBtnHide) {
        // Zero scale hides the images but leaves their objects active, so showing them again only
        // needs the scale restored.
        SetImagesScale(0.f);
        KillMove();
        StopRoutine("WaitPlayCircle");
        SetAnimatorEnabled(false);
    }
}

pl::Routine DirectorControl::WaitPlayCircle() {
    while (true) {
        // 1.
        if (ima_1) ima_1->SetEnabled(true);
        if (ima_2) ima_2->gameObject().SetActive(false);
        // The old tween must end before ima_1 is put back on point1, or it could go on moving the
        // image.
        KillMove();
        if (ima_1 && point1) ima_1->transform().SetLocalPosition(point1->localPosition());
        if (isDirect_8Shape) {
            if (ima_2) ima_2->gameObject().SetActive(true);
            co_return;
        }
        co_await pl::Wait(kPressWait);
        // 2.
        if (ima_1) ima_1->SetEnabled(false);
        // ima_1 was switched off as a component, not as an object, because ima_2 is its child and
        // would vanish with it.
        if (ima_2) ima_2->gameObject().SetActive(true);
        co_await pl::Wait(kPressedWait);
        // 3.
        if (ima_1 && point2) move_ = pl::Tweens::LocalMove(ima_1->transform(), point2->localPosition(), moveTime);
        // The tween runs on its own, so the routine waits out its length; with the default
        // moveTime a round takes 0.3 + 0.2 + 1.5 + 0.5 = 2.5 s.
        co_await pl::Wait(moveTime);
        // 4.
        co_await pl::Wait(kLoopPause);
    }
}

void DirectorControl::SetImagesScale(float s) {
    if (ima_1) ima_1->transform().SetLocalScale(pl::Vec3(s));
    if (ima_2) ima_2->transform().SetLocalScale(pl::Vec3(s));
}

void DirectorControl::SetAnimatorEnabled(bool on) {
    if (animator_) animator_->SetEnabled(on);
}

void DirectorControl::KillMove() {
    move_.Kill();
    move_ = {};
}

}  // namespace plumbline
