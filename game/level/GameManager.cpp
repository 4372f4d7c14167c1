// Level controller: start-up, per-frame work, state, camera and the bridge callback.
#include "level/GameManager.h"

#include "base/Log.h"
#include "core/GameData.h"
#include "core/ResourcesManager.h"
#include "core/UIManager.h"
#include "level/LevelPieceCalls.h"
#include "level/components/InputManager.h"
#include "physics/PhysicsRope.h"
#include "physics/Rigidbody.h"
#include "physics/RopeCursor.h"
#include "presentation/AudioManager.h"
#include "render/Camera.h"
#include "scene/GameObject.h"
#include "scene/Reflect.h"
#include "scene/Transform.h"
#include "scene/World.h"
#include "services/GameBridge.h"
#include "services/SDK_Event.h"
#include "tween/Animator.h"
#include "tween/Tweens.h"

namespace plumbline {

// Runs one level from set-up to its result checks. Describe registers the fields and methods by
// name, Start binds the scene's objects, and the button handlers TriggerStartBtn and
// TriggerClickNext then move the level through its states and camera views. Ongoing work hangs on
// a set of flags that Update tests each frame, so switching a job on or off means setting its
// flag. State changes go out through GameStateChangeEvent, while other level pieces are found and
// called by name through LevelPieceCalls.
void GameManager::Describe(pl::Reflect& r) {
    r.Field("levelType", levelType);
    r.Field("car_rigi", car_rigi);
    r.Field("carTransForm", carTransForm);
    r.Field("cameraPos_hang", cameraPos_hang);
    r.Field("cameraPos_banlance", cameraPos_banlance);
    r.Field("finalCameraPos", finalCameraPos);
    r.Field("finalCameraChangeTime", finalCameraChangeTime);
    r.Field("isNeedFinalCamera_after123", isNeedFinalCamera_after123);
    r.Field("cameraTrans", cameraTrans);
    r.Field("playerControl", playerControl);
    r.Field("playerControl_1", playerControl_1);
    r.Field("isNeedDirect", isNeedDirect);
    r.Field("direct_1", direct_1);
    r.Field("direct_2", direct_2);
    r.Field("isNeedSetSuckerPosInit", isNeedSetSuckerPosInit);
    r.Field("suckerPosInitBaseTransList", suckerPosInitBaseTransList);

    r.Field("ropeList", ropeList);
    r.Field("suckerTransList", suckerTransList);
    r.Field("ropeRootPointTrans", ropeRootPointTrans);
    r.Field("suckerPosTransList", suckerPosTransList);
    r.Field("ropeLegnthAdjust", ropeLegnthAdjust);
    r.Field("isNeedResetLengthWhenReleaseSucker", isNeedResetLengthWhenReleaseSucker);
    r.Field("time_resetRopeLength", time_resetRopeLength);
    r.Field("isNeedResetWithKinimicFalse", isNeedResetWithKinimicFalse);
    r.Field("plugSpeed", plugSpeed);
    // A negative minimum is ruled out here; this is the only field registered with a range.
    r.Field("minRopeLength", minRopeLength, pl::FieldRange::AtLeast(0));
    r.Field("wrong_index_list", wrong_index_list);
    r.Field("trans__wrongList", trans__wrongList);
    r.Field("failedRopeLengthList", failedRopeLengthList);
    r.Field("wrong_index_list_other", wrong_index_list_other);
    r.Field("other_trans_beDestroyed", other_trans_beDestroyed);

    r.Field("successParaOffset", successParaOffset);
    r.Field("moveTarPosTrans", moveTarPosTrans);
    r.Field("moveToTarPosOffsetPara", moveToTarPosOffsetPara);
    r.Field("time_waitShowSuccess_Effect", time_waitShowSuccess_Effect);
    r.Field("isNeedPutDownObsWhenSuccessful", isNeedPutDownObsWhenSuccessful);
    r.Field("isNeedReduceLengthWhenReleaseSucker", isNeedReduceLengthWhenReleaseSucker);
    r.Field("reducePara", reducePara);
    r.Field("timeWaitShowSuccessPanel", timeWaitShowSuccessPanel);
    r.Field("timeWaitShowFailedPanel", timeWaitShowFailedPanel);
    r.Field("optionWrongRopeTime", optionWrongRopeTime);
    r.Field("isNeedAdjustReleaseMass", isNeedAdjustReleaseMass);
    r.Field("adjustMass", adjustMass);

    r.Field("tarPos_1", tarPos_1);
    r.Field("tarPos_2", tarPos_2);
    r.Field("offset_step_1", offset_step_1);
    r.Field("offset_step_2", offset_step_2);
    r.Field("putDownTime_step_1", putDownTime_step_1);
    r.Field("putDownTime_step_2", putDownTime_step_2);
    r.Field("playerMoveToTarget_1_Time", playerMoveToTarget_1_Time);
    r.Field("playerMoveToTarget_2_Time", playerMoveToTarget_2_Time);
    r.Field("timePara_step2_first", timePara_step2_first);
    r.Field("rotateTime_step2", rotateTime_step2);
    r.Field("time_changeCamera_step2", time_changeCamera_step2);
    r.Field("finalPos_playerOut", finalPos_playerOut);
    r.Field("isNeedOut_point_1", isNeedOut_point_1);
    r.Field("isNeedEnablePlayerRigi", isNeedEnablePlayerRigi);
    r.Field("isNeedInitCartransWhenFinishFirstStep", isNeedInitCartransWhenFinishFirstStep);
    r.Field("isNeedChangeLengthWhenEnterStep2", isNeedChangeLengthWhenEnterStep2);
    r.Field("changeLength_enterStep2", changeLength_enterStep2);
    r.Field("isNeedDirectEnterStep2WhenFinishStep1", isNeedDirectEnterStep2WhenFinishStep1);
    r.Field("isNeedCheckInWater", isNeedCheckInWater);

    // The string is the name seen through reflection and is independent of the C++ identifier, so
    // renaming a method does not rename it for callers that use the string.
    r.Method("TriggerStartBtn", &GameManager::TriggerStartBtn);
    r.Method("TriggerClickNext", &GameManager::TriggerClickNext);
    r.Method("OnClickSkip", &GameManager::OnClickSkip);
    r.Method("ForceSuccess", &GameManager::ForceSuccess);
    r.Method("ForceFailed", &GameManager::ForceFailed);
    r.Method("Revive", &GameManager::Revive);
    r.Method("OnClickBtn", &GameManager::OnClickBtn);
    r.Method("OnReleaseBtn", &GameManager::OnReleaseBtn);
    r.Method("OnFail_KuangziOrJiaZi", &GameManager::OnFail_KuangziOrJiaZi);
    r.Method("EnterStep2_Manua", &GameManager::EnterStep2_Manua);
    r.Method("SetIsNeedInitCartransWhenFinishFirstStep", &GameManager::SetIsNeedInitCartransWhenFinishFirstStep);
    r.Method("SetisNeedDirectEnterStep2WhenFinishStep1", &GameManager::SetisNeedDirectEnterStep2WhenFinishStep1);
    r.Method("SetIsIsinfailState", &GameManager::SetIsIsinfailState);
}

// The order matters: StoreCarInfo needs carTransForm for the load's pose and reads
// isKuangziOrGouZi to decide whether the player's pose is recorded too, so both are set before the
// snapshot.
void GameManager::Start() {
    // 1. The moved object is the load's.
    if (car_rigi) carTransForm.Reset(&car_rigi->transform());

    // 2. Sucker target mode.
    pl::Component* marker = LevelPieceCalls::Find("TargetXiPanPos");
    GameData* data = GameData::Instance();
    // Both the data flag and a marker in the scene are needed. With either one missing this stays
    // false, and TriggerClickNext then leaves the marker hidden.
    isXiPanNewSuccessJudge = data && data->isNeedXiPanNewSuccessJudge && marker;
    if (isXiPanNewSuccessJudge) {
        trans_xiPan_pos.Reset(&marker->transform());
        // Without an offsetHeight field on the marker, offsetHeight_xipan keeps the value it
        // already had.
        if (float* h = LevelPieceCalls::Field<float>(marker, "offsetHeight")) offsetHeight_xipan = *h;
        if (carTransForm) offset_init_height = MarkerHeight();
    }
    // Hidden in both modes, after its values have been read. TriggerClickNext shows it again when
    // the marker is used for judging.
    if (marker) marker->gameObject().SetActive(false);

    // 3. Level kind, passed to touch input.
    isKuangziOrGouZi = levelType == ToolType::KuangZi || levelType == ToolType::JiaZi;
    isPlane = levelType == ToolType::Plane;
    if (InputManager* input = InputManager::Instance()) {
        input->isKuangziJiaZi = isKuangziOrGouZi;
        input->isPlane = isPlane;
    }

    // 4. Snapshot; the crane; put-down tips hidden.
    if (isKuangziOrGouZi || isPlane) {
        // A plane gets both the snapshot and the crane. KuangZi and JiaZi levels get the crane but
        // no snapshot at this point, and the remaining kinds get only the snapshot.
        if (isPlane) StoreCarInfo();
        _diaoCarControl.Reset(LevelPieceCalls::Find("DiaoCarControl"));
        ShowOrHideTip_KuangziOrJiazi(false, true);
    } else {
        StoreCarInfo();
    }

    // 5. Rope cursors.
    Init();
    // 6. Camera.
    if (pl::Camera* cam = pl::Camera::main()) cameraTrans.Reset(&cam->transform());
    // 7, 8, 9.
    optionFloor_.Reset(LevelPieceCalls::OptionFloor());
    LevelPieceCalls::UpDownOptionFloor(false, false);
    SuckerTargetActiveController(false);
    if (UIManager* ui = UIManager::Instance()) ui->ShowHidePanel("MainPanel", true, UIManager::kTweenStateDefault);
    // 10.
    audioManager_.Reset(AudioManager::Instance());
    // Paired with the Remove in OnDisable, which must name the same object and method.
    if (GameBridge* bridge = GameBridge::Instance()) bridge->CallBackEvent.Add(this, &GameManager::HandleEventCallBackEvent);
    // 11.
    if (playerControl_1) LevelPieceCalls::Call(Person(1), "SpeedAnimator", kSecondPersonAnimSpeed);
    // 12.
    OptionFloorCall("ChangeSkinBaseId");
    // 13.
    CreateReviewPrompt();
}

// The bridge holds a callback bound to this object, so it is removed here to keep a later bridge
// event from reaching a disabled level.
void GameManager::OnDisable() {
    if (GameBridge* bridge = GameBridge::Instance()) bridge->CallBackEvent.Remove(this, &GameManager::HandleEventCallBackEvent);
}

// Rebuilds the cursor list from ropeList; clearing first means a repeated call does not add the
// cursors twice.
void GameManager::Init() {
    ropeCursorList.clear();
    for (auto& rope : ropeList) {
        pl::RopeCursor* cursor = rope ? rope->GetComponent<pl::RopeCursor>() : nullptr;
        if (!cursor) {
            pl::log::Warn("wrong null cursor");
            // Skipping leaves no placeholder, so cursor indices match ropeList only when every
            // rope has a cursor. With three ropes and no cursor on the second, ropeCursorList has
            // two entries and its index 1 belongs to the rope at index 2.
            continue;
        }
        ropeCursorList.emplace_back(cursor);
    }
}

// Start calls this before TriggerStartBtn clears CurrentResartState, so a restarted level is still
// recognised and gets no prompt. Bonus levels and starts from the failed panel are left out as
// well.
void GameManager::CreateReviewPrompt() {
    GameData* data = GameData::Instance();
    if (!data || data->LevelID() != kReviewPromptLevel || data->CurrentIsInBonusState() || data->CurrentResartState ||
        data->CurentStartFromFailedPanel)
        return;
    if (auto tmpl = ResourcesManager::Instance().GetCommonTemplate("APPReview")) world().InstantiateTemplate(tmpl->name);
}

// The flags are independent, so several jobs can run in one frame. The first two rope length
// updates come before the balance check, which therefore judges after this frame's changes from
// them. A job that clears a later flag stops that later job in the same frame.
void GameManager::Update() {
    if (isNeedUpdateRopeLength) UpdateRopeLengthFollowHand();
    if (isNeedUpdateRopeLengthByOptionSelect) UpdateRopeLengthByOption();
    if (isGoOnFailedOption) UpdateWrongRopeWatch();
    if (isStartSuccessOrFailCheck) JudgeIsBanlanceSuccess();
    if (isUpdateHandRotateOrLength) UpdateHandRotateOrLength();
    if (isNeedUpateRopeLengthBaseKuangziJiazi) UpdateRopeLengthBaseKuangziJiazi();
}

// The state is stored before the event fires, so a listener that reads it back sees the new value.
// Setting the current state again still notifies the listeners.
void GameManager::SetGameState(StateType s) {
    _stateType = s;
    GameStateChangeEvent.Invoke(s);
}

// Records the starting poses and rope lengths. The suckers are moved to their base positions
// first, so suckerPosList_init holds the placed positions and not the ones they had before.
void GameManager::StoreCarInfo() {
    // The two lists are paired by index, so placement is skipped as a whole when their sizes
    // differ.
    if (isNeedSetSuckerPosInit && suckerPosInitBaseTransList.size() == suckerTransList.size()) {
        for (size_t i = 0; i < suckerTransList.size(); ++i)
            if (suckerTransList[i] && suckerPosInitBaseTransList[i])
                suckerTransList[i]->SetPosition(suckerPosInitBaseTransList[i]->position());
    }
    if (carTransForm) {
        pos_car_init = carTransForm->position();
        rotate_car_init = carTransForm->rotation();
    }
    auto snap = [](const std::vector<pl::Ref<pl::Transform>>& list, std::vector<pl::Vec3>& pos,
                   std::vector<pl::Quat>& rot) {
        pos.clear();
        rot.clear();
        for (auto& t : list) {
            // A null entry still takes a slot, which keeps the snapshot's indices equal to the
            // source list's. For a list of three with a null in the middle, pos gets three entries
            // and the second is zero.
            pos.push_back(t ? t->position() : pl::Vec3(0));
            rot.push_back(t ? t->rotation() : pl::Quat(1, 0, 0, 0));
        }
    };
    snap(trans__wrongList, pos_wrong_list, rotate_wrong_list);
    snap(other_trans_beDestroyed, pos_wrong_list_other, rotate_wrong_list_other);
    ropeLength_initList.clear();
    // A null rope is stored as length 0, so this list always lines up with ropeList, unlike
    // ropeCursorList.
    for (auto& rope : ropeList) ropeLength_initList.push_back(rope ? rope->restLength() : 0.f);
    suckerPosList_init.clear();
    for (auto& s : suckerTransList) suckerPosList_init.push_back(s ? s->position() : pl::Vec3(0));
    // The player's rotation is kept as Euler angles, whereas the load's is kept as a quaternion.
    if (isKuangziOrGouZi && playerControl) {
        pos_player_init_KuangziJiazi = playerControl->transform().position();
        rotate_player_init_kuangziJiazi = playerControl->transform().eulerAngles();
    }
}

// Enters the hanging stage: camera move, Game state, sucker targets on. The reported level number
// falls back to 0 when there is no GameData.
void GameManager::TriggerStartBtn() {
    if (GameData* data = GameData::Instance()) data->CurrentResartState = false;
    MissionCustom(SDK_Event::kLevelStart, GameData::Instance() ? GameData::Instance()->LevelID() : 0,
                  SDK_Event::kNoPlace);
    ChangeCameraPos(kCameraPosHang, kCameraMoveTime);
    SetGameState(StateType::Game);
    SuckerTargetActiveController(true);
    // These kinds have no separate click to go on. Listeners get Game and then OptionFloor within
    // this one call, and the offsets are taken before the second stage begins.
    if (isKuangziOrGouZi) {
        GetOffsetInitValue_KuangziJiazi();
        TriggerClickNext();
        ShowOrHideTip_KuangziOrJiazi(true, false);
    }
}

// Enters the lever stage and starts the routine that waits for the balance state, once OptionFloor
// has been announced.
void GameManager::TriggerClickNext() {
    // On KuangZi and JiaZi levels the sucker targets stay on and the camera keeps the hang move
    // begun by TriggerStartBtn.
    if (!isKuangziOrGouZi) {
        SuckerTargetActiveController(false);
        ChangeCameraPos(kCameraPosBalance, kCameraMoveTime);
    }
    LevelPieceCalls::UpDownOptionFloor(true, false);
    SetGameState(StateType::OptionFloor);
    if (isXiPanNewSuccessJudge && trans_xiPan_pos) trans_xiPan_pos->gameObject().SetActive(true);
    OptionFloorCall("SetCamera");
    StartRoutine("WaitChangeBanlanceState", WaitChangeBanlanceState());
}

// Moves the camera to one of three scene markers over aniTime; an unknown type changes nothing.
void GameManager::ChangeCameraPos(int cameraPosType, float aniTime) {
    pl::Transform* to = nullptr;
    switch (cameraPosType) {
        case kCameraPosHang: to = cameraPos_hang.Get(); break;
        case kCameraPosBalance: to = cameraPos_banlance.Get(); break;
        case kCameraPosFinal: to = finalCameraPos.Get(); break;
        default: return;
    }
    // A level may leave a marker unset, in which case the camera stays on its present course.
    if (!to || !cameraTrans) return;
    // The marker's pose is read once, here, so moving the marker later does not redirect the
    // camera. Both tweens get the same duration so that position and rotation finish together.
    pl::Tweens::Move(*cameraTrans, to->position(), aniTime);
    pl::Tweens::Rotate(*cameraTrans, to->eulerAngles(), aniTime);
}

// Clears all six flags that Update tests, so its per-frame jobs stop. The level state, camera
// tweens and started routines are not touched; a new job flag in Update needs clearing here too.
void GameManager::OnClickSkip() {
    isNeedUpdateRopeLengthByOptionSelect = false;
    isGoOnFailedOption = false;
    isStartSuccessOrFailCheck = false;
    isUpdateHandRotateOrLength = false;
    isNeedUpdateRopeLength = false;
    isNeedUpateRopeLengthBaseKuangziJiazi = false;
}

// Reacts to the level-complete callback alone and ignores the text that comes with it.
void GameManager::HandleEventCallBackEvent(CallBackType type, const std::string&) {
    if (type != CallBackType::Inser_levelComplete) return;
    StartRoutine(WaitShowSuccessPanel_Finale(true));
}

void GameManager::TriCalProcessEvent(float process) { CalProcessHandleEvent.Invoke(process); }

void GameManager::TriggerMyEvent(MyEventType type) { MyEvent.Invoke(type); }

// ---- helpers shared by the other files ----

pl::Component* GameManager::Person(int which) const {
    // Index 0 is the first person; any other value selects the second.
    pl::Component* c = which == 0 ? playerControl.Get() : playerControl_1.Get();
    return LevelPieceCalls::As(c, "PlayerControl");
}

pl::Component* GameManager::OptionFloorComp() const {
    // Uses the reference stored by Start while it is set, and otherwise looks the component up
    // again on each call.
    if (optionFloor_) return optionFloor_.Get();
    return LevelPieceCalls::OptionFloor();
}

void GameManager::OptionFloorCall(const std::string& method, const pl::MethodArg& arg) {
    LevelPieceCalls::Call(OptionFloorComp(), method, arg);
}

void GameManager::PlayAni(int type) {
    LevelPieceCalls::Call(Person(0), "PlayAni", type);
    LevelPieceCalls::Call(Person(1), "PlayAni", type);
}

// Does nothing when the person has no bool field of that name.
void GameManager::SetPersonCheckFail(pl::Component* person, bool on) {
    if (bool* f = LevelPieceCalls::Field<bool>(person, "isNeedCheckFail")) *f = on;
}

void GameManager::SetLoadKinematic(bool kinematic) {
    if (car_rigi) car_rigi->SetIsKinematic(kinematic);
}

void GameManager::SetLoadMass(float mass) {
    if (car_rigi) car_rigi->SetMass(mass);
}

// The event is dropped silently when the bridge or its SDK_Event is absent, so play does not
// depend on reporting.
void GameManager::MissionCustom(int name, int level, int place) {
    if (GameBridge* bridge = GameBridge::Instance())
        if (SDK_Event* ev = bridge->sDK_Event.Get()) ev->Mission_Custom(name, level, place);
}

}  // namespace plumbline
