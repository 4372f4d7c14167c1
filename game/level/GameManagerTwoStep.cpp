// Level controller: the two-step basket and clip levels and the plane level.
#include <cmath>

#include "base/Log.h"
#include "level/GameManager.h"
#include "level/LevelPieceCalls.h"
#include "physics/PhysicsRope.h"
#include "physics/Rigidbody.h"
#include "physics/RopeBodyLink.h"
#include "physics/RopeCursor.h"
#include "presentation/AudioManager.h"
#include "scene/GameObject.h"
#include "scene/Transform.h"
#include "tween/Tweens.h"

namespace plumbline {
namespace {
constexpr pl::Vec3 kWorldUp{0, 1, 0};
constexpr float kClickVolume = 1.f;
constexpr int kAniWalk = static_cast<int>(LevelAniType::Walk);
constexpr int kAniWin1 = static_cast<int>(LevelAniType::Win1);
constexpr int kAniWin2 = static_cast<int>(LevelAniType::Win2);
}  // namespace

// Half the sum of the horizontal offsets; height is ignored because the load hangs above its
// target. A load at (3, 9, 1) over a target at (1, 0, 0) gives (2 + 1) / 2 = 1.5.
float GameManager::PutDownDistance(const pl::Vec3& load, const pl::Vec3& target) {
    return (std::fabs(load.x - target.x) + std::fabs(load.z - target.z)) / 2.f;
}

// Turns distance into progress, reaching 1 at the edge of the tolerance. With tolerance 1 and
// initOffset 4, distance 5 gives 0, 3 gives 0.5 and 1 gives 1. It is not clamped: closer than the
// tolerance exceeds 1, and farther than the start goes below 0.
float GameManager::PutDownProgress(float distance, float tolerance, float initOffset) {
    if (initOffset > 0) return 1.f - (distance - tolerance) / initOffset;
    // The load started within tolerance: dividing would flip the sign or give no number, so the
    // progress is all or nothing by whether the load is within tolerance now.
    return distance - tolerance <= 0 ? kFullProgress : 0.f;
}

// Target and tolerance both follow isInState_Step_2, so that flag must be switched before anything
// that shows tips or measures progress for the new step.
pl::Transform* GameManager::CurrentStepTarget() const { return isInState_Step_2 ? tarPos_2.Get() : tarPos_1.Get(); }

float GameManager::CurrentStepTolerance() const { return isInState_Step_2 ? offset_step_2 : offset_step_1; }

void GameManager::GetOffsetInitValue_KuangziJiazi() {
    pl::Transform* target = CurrentStepTarget();
    // The starting distance beyond tolerance becomes the divisor in PutDownProgress. It is zero or
    // negative when the load starts close enough, and keeps its old value when the load or target
    // is missing.
    if (carTransForm && target)
        offset_init_angle = PutDownDistance(carTransForm->position(), target->position()) - CurrentStepTolerance();
    TriCalProcessEvent(0);
}

// With isBoth false only the current step's target is touched, so the result depends on
// isInState_Step_2.
void GameManager::ShowOrHideTip_KuangziOrJiazi(bool isActive, bool isBoth) {
    if (isBoth) {
        if (tarPos_1) tarPos_1->gameObject().SetActive(isActive);
        if (tarPos_2) tarPos_2->gameObject().SetActive(isActive);
        return;
    }
    if (pl::Transform* t = CurrentStepTarget()) t->gameObject().SetActive(isActive);
}

// Applies the lever values first, so the progress below is measured after that call. Without a
// target or load no progress is reported.
void GameManager::UpdateHandRotateOrLength() {
    LevelPieceCalls::RotateAndChangeLength(_diaoCarControl.Get(), rotate_diao_para, length_diao_para);
    pl::Transform* target = CurrentStepTarget();
    if (!target || !carTransForm) return;
    float p = PutDownProgress(PutDownDistance(carTransForm->position(), target->position()), CurrentStepTolerance(),
                              offset_init_angle);
    // In step 2 of a water level distance does not decide: as soon as IsIsinfailState is false the
    // progress counts as full.
    if (isInState_Step_2 && isNeedCheckInWater && !IsIsinfailState()) p = kFullProgress;
    // A reference, so the branches below write to the flag of the step in play. The flag makes
    // colour, vibration and events fire once on crossing the threshold instead of on every call.
    bool& tipFlag = isInState_Step_2 ? isShowingTip_step2 : isShowingTip_step1;
    pl::Component* tip = target->gameObject().GetComponentByName("SuckerPos");
    if (p >= kFullProgress && !tipFlag) {
        tipFlag = true;
        // The put-down routines branch on this value, so it is updated even when the target has no
        // tip component.
        isCurrProgressSuccess = true;
        if (tip) {
            LevelPieceCalls::Call(tip, "ChangeTipColor", true);
            if (AudioManager* audio = AudioManager::Instance()) audio->PlayShake(HapticTypes::LightImpact);
            TriggerMyEvent(MyEventType::EnterBtnState);
        }
    } else if (p < kFullProgress && tipFlag) {
        tipFlag = false;
        isCurrProgressSuccess = false;
        if (tip) {
            LevelPieceCalls::Call(tip, "ChangeTipColor", false);
            TriggerMyEvent(MyEventType::OutBtnState);
        }
    }
    TriCalProcessEvent(p);
}

void GameManager::UpdateRopeLengthBaseKuangziJiazi() {
    if (!currentRopeCursor || !carTransForm || ropeLength_initList.empty()) return;
    // The first rope grows by the load's distance from its start, in any direction: an initial
    // length of 2 and a load moved 1.5 give 3.5.
    currentRopeCursor->SetRestLength(ropeLength_initList[0] + glm::distance(carTransForm->position(), pos_car_init));
}

// Leaves lever control and starts the put-down for the current step. Whether the drop was right is
// decided inside the routine, which reads isCurrProgressSuccess only after kStepStartDelay.
void GameManager::OnClickBtn() {
    if (AudioManager* audio = AudioManager::Instance()) {
        audio->PlaySoundEffect_Coomon(SoundEffects::ClickBtn, kClickVolume);
        audio->PlayShake(HapticTypes::LightImpact);
    }
    SetGameState(StateType::PutDown);
    OptionFloorCall("PlayBtnUpDown", false);
    StoreCarInfo();
    // UpdateRopeLengthBaseKuangziJiazi does nothing without a current cursor, so the first rope is
    // selected before the load moves.
    if (!ropeCursorList.empty()) currentRopeCursor = ropeCursorList[0];
    else pl::log::Warn("缺少绳子，发生错误");
    if (isInState_Step_2) StartRoutine(WaitPlayStep_2_process());
    else StartRoutine(WaitPlayStep_1_process());
}

void GameManager::OnReleaseBtn() {
    OptionFloorCall("PlayBtnUpDown", true);
    StartRoutine(WaitReleaseBtnFloor());
}

pl::Routine GameManager::WaitReleaseBtnFloor() {
    // The button is sent up first, and the option floor is called only after this delay.
    co_await pl::Wait(kReleaseBtnFloorDelay);
    LevelPieceCalls::UpDownOptionFloor(false, true);
}

void GameManager::OnFail_KuangziOrJiaZi() { OptionFailed(); }

void GameManager::EnterStep2_Manua() { StartRoutine(WaitEnterStep2()); }

// A right drop moves the load onto tarPos_1, seats the people, may bring the load back, and ends
// in JustCompetePutDown_1. A wrong drop lowers the load where it is, returns it to its start and
// gives the levers back for another try.
pl::Routine GameManager::WaitPlayStep_1_process() {
    const float d = putDownTime_step_1;
    co_await pl::Wait(kStepStartDelay);
    pl::Transform* load = carTransForm.Get();
    if (!load) co_return;
    if (isCurrProgressSuccess) {
        TriggerMyEvent(MyEventType::ClickRightBtn);
        SetPersonCheckFail(Person(0), false);
        SetPersonCheckFail(Person(1), false);
        // This flag is up while the load travels and goes down once the matching wait is over. Any
        // movement added here needs the same bracket.
        isNeedUpateRopeLengthBaseKuangziJiazi = true;
        SetLoadKinematic(true);
        if (tarPos_1) {
            // Starting a tween does not block, so both run side by side and the wait below uses
            // the same duration d to cover them.
            pl::Tweens::Move(*load, tarPos_1->position(), d);
            pl::Tweens::Rotate(*load, tarPos_1->eulerAngles(), d);
        }
        co_await pl::Wait(d);

        isNeedUpateRopeLengthBaseKuangziJiazi = false;
        ShowOrHideTip_KuangziOrJiazi(false, false);
        PlayAni(kAniWalk);
        co_await pl::Wait(kStepShortPause);

        // People ride on the load's first child when there is one, otherwise on the load itself.
        pl::Transform* seat = load->childCount() > 0 ? load->GetChild(0) : load;
        pl::Component* first = Person(0);
        pl::Component* second = Person(1);
        if (first) {
            // The parent changes before the tweens start, because their local targets are meant
            // relative to the seat.
            first->transform().SetParent(seat, true);
            pl::Tweens::LocalRotate(first->transform(), pl::Vec3(0), playerMoveToTarget_1_Time);
        }
        // Two people sit on either side of the centre: an offset of 0.3 puts them at 0.3 and -0.3.
        // A single person goes to the centre.
        if (second) {
            if (first) pl::Tweens::LocalMove(first->transform(), {kBoardOffsetX, 0, 0}, playerMoveToTarget_1_Time);
            second->transform().SetParent(seat, true);
            pl::Tweens::LocalMove(second->transform(), {-kBoardOffsetX, 0, 0}, playerMoveToTarget_1_Time);
            pl::Tweens::LocalRotate(second->transform(), pl::Vec3(0), playerMoveToTarget_1_Time);
        } else if (first) {
            pl::Tweens::LocalMove(first->transform(), pl::Vec3(0), playerMoveToTarget_1_Time);
        }
        co_await pl::Wait(playerMoveToTarget_1_Time);

        PlayAni(kAniWin1);
        co_await pl::Wait(kStepShortPause);
        if (levelType == ToolType::JiaZi)
            if (pl::Component* clip = load->gameObject().GetComponentByName("JiaZiControl")) {
                // True makes the clip grip, hence the closing wait; the step 2 routine passes
                // false when it lets the person go.
                LevelPieceCalls::Call(clip, "Open", true);
                co_await pl::Wait(kClipCloseTime);
            }
        // The optional trip back to the start, now with the people aboard.
        if (isNeedInitCartransWhenFinishFirstStep) {
            isNeedUpateRopeLengthBaseKuangziJiazi = true;
            pl::Tweens::Move(*load, pos_car_init, d);
            // The start rotation is kept as a quaternion, while the tween takes Euler angles.
            pl::Tweens::Rotate(*load, pl::QuatToEuler(rotate_car_init), d);
            co_await pl::Wait(d);
            if (isNeedChangeLengthWhenEnterStep2) {
                // A relative move from the start position; a negative changeLength_enterStep2
                // lowers the load. It happens only after the trip back.
                pl::Tweens::BlendableMoveBy(*load, kWorldUp * changeLength_enterStep2, kEnterStep2MoveTime);
                co_await pl::Wait(kEnterStep2MoveTime);
            }
        }
        SetLoadKinematic(false);
        isNeedUpateRopeLengthBaseKuangziJiazi = false;
        // A level lost meanwhile (a countdown, a falling person) stays lost.
        if (GameState() != StateType::Success && GameState() != StateType::Failed) {
            SetGameState(StateType::JustCompetePutDown_1);
            // Without this setting step 2 begins only when something else calls EnterStep2_Manua.
            if (isNeedDirectEnterStep2WhenFinishStep1) EnterStep2_Manua();
        }
        co_return;
    }

    TriggerMyEvent(MyEventType::ClickWrongBtn);
    SetPersonCheckFail(Person(0), true);
    isNeedUpateRopeLengthBaseKuangziJiazi = true;
    // Held kinematic while it is moved: a dynamic body would write its own pose back.
    SetLoadKinematic(true);
    // Only the height changes, so the load goes down wherever the player left it: from y 4 to a
    // target at y 1 it moves by -3.
    if (tarPos_1) pl::Tweens::BlendableMoveBy(*load, kWorldUp * (tarPos_1->position().y - load->position().y), d);
    co_await pl::Wait(d);
    isNeedUpateRopeLengthBaseKuangziJiazi = false;
    co_await pl::Wait(kStepShortPause);
    // The level can be lost while the load is down. The routine then stops, so the return trip and
    // the reset to OptionFloor do not override the failure.
    if (GameState() == StateType::Failed) co_return;
    SetPersonCheckFail(Person(0), false);
    isNeedUpateRopeLengthBaseKuangziJiazi = true;
    pl::Tweens::Move(*load, pos_car_init, d);
    pl::Tweens::Rotate(*load, pl::QuatToEuler(rotate_car_init), d);
    co_await pl::Wait(d);
    SetLoadKinematic(false);
    isNeedUpateRopeLengthBaseKuangziJiazi = false;
    // Back at the start, the state and the option floor are restored so the player can try the
    // same step again.
    SetGameState(StateType::OptionFloor);
    LevelPieceCalls::UpDownOptionFloor(true, true);
}

pl::Routine GameManager::WaitEnterStep2() {
    // Step 1's success must not carry over, or a click before the next progress update would count
    // as a right drop in step 2.
    isCurrProgressSuccess = false;
    // Must precede the tip and offset calls below, which would otherwise work on tarPos_1.
    isInState_Step_2 = true;
    ChangeCameraPos(kCameraPosBalance, time_changeCamera_step2);
    co_await pl::Wait(time_changeCamera_step2);
    // A level lost during the camera move keeps its failed state.
    if (GameState() == StateType::Failed) co_return;
    ShowOrHideTip_KuangziOrJiazi(true, false);
    LevelPieceCalls::UpDownOptionFloor(true, true);
    StoreCarInfo();
    // Plane levels measure the progress divisor again here, now against the step 2 target and
    // tolerance.
    if (isPlane) GetOffsetInitValue_KuangziJiazi();
    TriCalProcessEvent(0);
    SetGameState(StateType::OptionFloor);
}

// On a wrong drop, clip and plane levels fail at once, while the rest return the load for another
// try. On a right drop the load or the plane's person moves to tarPos_2, the people walk out, and
// the level either succeeds or starts a second pass.
pl::Routine GameManager::WaitPlayStep_2_process() {
    const float d = putDownTime_step_2;
    const float f = playerMoveToTarget_2_Time;
    co_await pl::Wait(kStepStartDelay);
    pl::Transform* load = carTransForm.Get();
    if (!load) co_return;
    pl::Component* first = Person(0);
    pl::Component* second = Person(1);
    if (!isCurrProgressSuccess) {
        TriggerMyEvent(MyEventType::ClickWrongBtn);
        if (levelType == ToolType::JiaZi) {
            // The clip opens before the person gets physics, and the failure waits for
            // kClipFailDelay so the fall is seen first.
            LevelPieceCalls::Call(load->gameObject().GetComponentByName("JiaZiControl"), "Open", false);
            co_await pl::Wait(kClipDropDelay);
            LevelPieceCalls::Call(first, "EnableRigiAndCollider");
            co_await pl::Wait(kClipFailDelay);
            OnFail_KuangziOrJiaZi();
            co_await pl::Wait(kStepShortPause);
            co_return;
        }
        if (isPlane) {
            // The held end is handed back to physics before the level is declared lost.
            if (currSucker) SetEndKinematic(currSucker.Get(), false);
            OnFail_KuangziOrJiaZi();
            co_return;
        }
        // As in step 1: down to the target's height, back to the start, then the levers again,
        // unless the level was lost meanwhile.
        SetPersonCheckFail(first, true);
        isNeedUpateRopeLengthBaseKuangziJiazi = true;
        SetLoadKinematic(true);
        if (tarPos_2) pl::Tweens::BlendableMoveBy(*load, kWorldUp * (tarPos_2->position().y - load->position().y), d);
        co_await pl::Wait(d);
        isNeedUpateRopeLengthBaseKuangziJiazi = false;
        co_await pl::Wait(kStepShortPause);
        if (GameState() == StateType::Failed) co_return;
        isNeedUpateRopeLengthBaseKuangziJiazi = true;
        pl::Tweens::Move(*load, pos_car_init, d);
        pl::Tweens::Rotate(*load, pl::QuatToEuler(rotate_car_init), d);
        co_await pl::Wait(d);
        SetLoadKinematic(false);
        isNeedUpateRopeLengthBaseKuangziJiazi = false;
        SetGameState(StateType::OptionFloor);
        LevelPieceCalls::UpDownOptionFloor(true, true);
        co_return;
    }

    TriggerMyEvent(MyEventType::ClickRightBtn);
    TriggerMyEvent(MyEventType::SureOver);
    SetPersonCheckFail(first, false);
    SetPersonCheckFail(second, false);
    isNeedUpateRopeLengthBaseKuangziJiazi = true;
    SetLoadKinematic(true);
    // What travels to the target is kept apart from load, because the clip and return moves
    // further down still need the original load.
    pl::Transform* moved = load;
    if (isPlane && first) {
        moved = &first->transform();
        // On plane levels the person is what gets put down, so carTransForm points to them from
        // here on. Their body is made kinematic so that physics does not disturb the tween.
        carTransForm.Reset(moved);
        if (auto* body = moved->gameObject().GetComponent<pl::Rigidbody>()) body->SetIsKinematic(true);
    }
    if (tarPos_2) {
        pl::Tweens::Move(*moved, tarPos_2->position(), d);
        pl::Tweens::Rotate(*moved, tarPos_2->eulerAngles(), d);
    }
    co_await pl::Wait(d);
    isNeedUpateRopeLengthBaseKuangziJiazi = false;
    ShowOrHideTip_KuangziOrJiazi(false, false);
    if (isNeedFinalCamera_after123) {
        ChangeCameraPos(kCameraPosFinal, finalCameraChangeTime);
        co_await pl::Wait(finalCameraChangeTime);
    }

    // The way out needs two points, child 0 and child 1; with fewer the walk is skipped.
    if (finalPos_playerOut && finalPos_playerOut->childCount() >= 2) {
        // Splits the walking time between the two legs: 2 s with a share of 0.4 gives 0.8 s and
        // 1.2 s. When the first point is skipped its share is dropped, not added to the second
        // leg.
        const float leg1 = f * timePara_step2_first;
        const float leg2 = f * (1.f - timePara_step2_first);
        if (isNeedOut_point_1) {
            pl::Transform* p1 = finalPos_playerOut->GetChild(0);
            for (pl::Component* person : {first, second})
                if (person) {
                    person->transform().SetParent(p1, true);
                    pl::Tweens::LocalRotate(person->transform(), pl::Vec3(0), rotateTime_step2);
                }
            co_await pl::Wait(rotateTime_step2);
            if (first) {
                LevelPieceCalls::Call(first, "PlayAni", kAniWalk);
                pl::Tweens::LocalMove(first->transform(), pl::Vec3(0), leg1);
            }
            if (second) {
                // The second person sets off later, so they do not walk in step. The full leg1
                // wait follows this delay, which leaves enough time for both to arrive.
                co_await pl::Wait(kStep2SecondPersonDelay);
                LevelPieceCalls::Call(second, "PlayAni", kAniWalk);
                // The offset keeps the second person off the spot where the first one stands.
                pl::Tweens::LocalMove(second->transform(), {0, 0, kExitOffsetSecond1}, leg1);
            }
            co_await pl::Wait(leg1);
        }
        pl::Transform* p2 = finalPos_playerOut->GetChild(1);
        for (pl::Component* person : {first, second})
            if (person) {
                person->transform().SetParent(p2, true);
                pl::Tweens::LocalRotate(person->transform(), pl::Vec3(0), kStep2TurnTime);
            }
        co_await pl::Wait(kStep2TurnTime);
        if (first) pl::Tweens::LocalMove(first->transform(), pl::Vec3(0), leg2);
        if (second) {
            co_await pl::Wait(kStep2SecondPersonDelay);
            pl::Tweens::LocalMove(second->transform(), {kExitOffsetSecond2, 0, 0}, leg2);
        }
        co_await pl::Wait(leg2);
    }

    SetGameState(StateType::JustCompetePutDown);
    if (levelType == ToolType::JiaZi) {
        LevelPieceCalls::Call(load->gameObject().GetComponentByName("JiaZiControl"), "Open", false);
        co_await pl::Wait(kClipDropDelay);
        if (first) {
            if (isNeedEnablePlayerRigi) LevelPieceCalls::Call(first, "EnableRigiAndCollider");
            // Detached before the clip travels back, or the person would be carried along with it.
            first->transform().SetParent(nullptr, true);
        }
        co_await pl::Wait(kClipDropDelay);
        isNeedUpateRopeLengthBaseKuangziJiazi = true;
        pl::Tweens::Move(*load, pos_car_init, d);
        pl::Tweens::Rotate(*load, pl::QuatToEuler(rotate_car_init), d);
        co_await pl::Wait(d);
        isNeedUpateRopeLengthBaseKuangziJiazi = false;
        SetLoadKinematic(false);
    }
    PlayAni(kAniWin2);
    co_await pl::Wait(kClipDropDelay);

    pl::Component* expand = LevelPieceCalls::Find("StepExpand");
    bool* firstPlay = LevelPieceCalls::Field<bool>(expand, "IsFirstPlayStep2");
    // An optional StepExpand component can add one more pass through both steps with new targets.
    // Its flag is cleared in this branch, so finishing step 2 again leads to success.
    if (firstPlay && *firstPlay) {
        bool* forceReset = LevelPieceCalls::Field<bool>(expand, "isNeedForceResetPos");
        if (forceReset && *forceReset) {
            isNeedUpateRopeLengthBaseKuangziJiazi = true;
            pl::Tweens::Move(*load, pos_car_init, d);
            pl::Tweens::Rotate(*load, pl::QuatToEuler(rotate_car_init), d);
            co_await pl::Wait(d);
            isNeedUpateRopeLengthBaseKuangziJiazi = false;
        }
        // Copies a reference only when the field is found; otherwise the target or camera of the
        // first pass stays in use.
        auto take = [&](const char* name, pl::Ref<pl::Transform>& into) {
            if (auto* r = LevelPieceCalls::Field<pl::Ref<pl::Transform>>(expand, name)) into = *r;
        };
        take("tar_1", tarPos_1);
        take("tar_2", tarPos_2);
        take("trans_came_hang", cameraPos_hang);
        take("trans_came_balance", cameraPos_banlance);
        if (auto* r = LevelPieceCalls::Field<pl::Ref<pl::Component>>(expand, "playerControl_new")) playerControl = *r;
        isCurrProgressSuccess = false;
        // Back to step 1. This has to happen before the tips are shown below, so that the new
        // tarPos_1 is the one that lights up.
        isInState_Step_2 = false;
        // The new targets start red: the first pass's green tips say nothing about them.
        isShowingTip_step1 = false;
        isShowingTip_step2 = false;
        ChangeCameraPos(kCameraPosHang, kCameraMoveTime);
        *firstPlay = false;
        co_await pl::Wait(kStepExpandWait);
        ShowOrHideTip_KuangziOrJiazi(true, false);
        LevelPieceCalls::UpDownOptionFloor(true, true);
        StoreCarInfo();
        TriCalProcessEvent(0);
        SetLoadKinematic(false);
        SetGameState(StateType::OptionFloor);
        LevelPieceCalls::Call(expand, "DoSth");
        co_return;
    }
    // Reached only when no extra pass remains to be played.
    HandleSuccess_KuangziOrJiaZi();
}

}  // namespace plumbline
