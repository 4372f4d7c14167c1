// Level controller: balance judging, success, failure with tear-off, and revive.
#include <algorithm>
#include <cmath>

#include "core/GameData.h"
#include "core/UIManager.h"
#include "level/GameManager.h"
#include "level/LevelPieceCalls.h"
#include "level/components/InputManager.h"
#include "physics/FixedJoint.h"
#include "physics/PhysicsRope.h"
#include "physics/Rigidbody.h"
#include "physics/RopeBodyLink.h"
#include "physics/RopeCollider.h"
#include "physics/RopeCursor.h"
#include "scene/GameObject.h"
#include "scene/Transform.h"
#include "scene/World.h"
#include "services/GameBridge.h"
#include "services/SDK_Event.h"
#include "tween/Tweens.h"

namespace plumbline {
namespace {
// Falls back to 0 without a GameData, which WaitShowSuccessPanel treats like the first level: its
// test is greater than 1, so no ad is asked for.
int LevelId() { return GameData::Instance() ? GameData::Instance()->LevelID() : 0; }
// Turns an angle in [0, turn) into its distance from upright in either direction: with a fold of
// 180 and a turn of 360, 10 stays 10 and 350 becomes 10. Callers must wrap first, since a negative
// angle would pass through unchanged.
float Fold(float a, float fold, float turn) { return a <= fold ? a : turn - a; }
// Angles as the engine reports them, wrapped into [0, 360).
float Wrap(float a, float turn) {
    // fmod keeps the sign of its first argument, so -370 gives -10 here and the next line lifts it
    // to 350.
    a = std::fmod(a, turn);
    return a < 0 ? a + turn : a;
}
}  // namespace

// Yaw (y) is left out because turning the load does not unbalance it. As the result is a mean, a
// lean on one axis counts half: x = 350 and z = 6 give (10 + 6) / 2 = 8, while x = 16 alone also
// gives 8.
float GameManager::TiltOf(const pl::Vec3& e) {
    return (Fold(Wrap(e.x, kFullTurn), kFoldAngle, kFullTurn) + Fold(Wrap(e.z, kFullTurn), kFoldAngle, kFullTurn)) / 2.f;
}

float GameManager::CurrentTilt() const { return carTransForm ? TiltOf(carTransForm->eulerAngles()) : 0.f; }

// Straight-line distance in all three axes. A missing load or target reads as 0, the same as
// having arrived.
float GameManager::HookDistance() const {
    if (!carTransForm || !moveTarPosTrans) return 0.f;
    return glm::distance(carTransForm->position(), moveTarPosTrans->position());
}

// Projects the offset from the marker onto the marker's own up axis, so sideways drift does not
// count and a tilted marker still works. The result is signed: below the wanted height it is
// negative, which ProgressPart treats as within tolerance.
float GameManager::MarkerHeight() const {
    if (!carTransForm || !trans_xiPan_pos) return 0.f;
    return glm::dot(carTransForm->position() - trans_xiPan_pos->position(), glm::normalize(trans_xiPan_pos->up())) -
           offsetHeight_xipan;
}

// Records how far the load starts outside its tolerance, the divisor for later progress, so it has
// to run at the starting pose and before JudgeIsBanlanceSuccess. A start tilt of 28 with a
// tolerance of 8 stores 20. On hook levels offset_init_angle holds a distance, not an angle.
void GameManager::GetOffsetInitValue() {
    if (levelType == ToolType::GouZi) {
        offset_init_angle = HookDistance() - moveToTarPosOffsetPara;
        TriCalProcessEvent(0);
    } else if (levelType == ToolType::XiPan) {
        offset_init_angle = CurrentTilt() - successParaOffset;
        TriCalProcessEvent(0);
    } else {
        offset_init_angle = 0;
    }
}

// Hands the load to physics in stages: it turns dynamic after 0.2 s, gets its mass at 0.5 s, and
// the routine ends at 1.5 s. The last wait has no step after it; it keeps the routine running
// while the load settles.
pl::Routine GameManager::WaitChangeBanlanceState() {
    co_await pl::Wait(kReleaseLoadDelay);
    // A plane goes into its second step at this point instead of having its load released here.
    if (isPlane) EnterStep2_Manua();
    else SetLoadKinematic(false);
    co_await pl::Wait(kReleaseMassDelay);
    // This also replaces the 10000 hold mass that CarRevive_XiPanAndGouZi leaves on the load.
    SetLoadMass(isNeedAdjustReleaseMass ? adjustMass
                                        : (levelType == ToolType::GouZi ? kHookReleaseMass : kDefaultReleaseMass));
    co_await pl::Wait(kReleaseSettleTime);
}

namespace {
// 1 - (measure - tolerance) / initial offset. A non-positive initial offset (the load started
// within tolerance) would flip the sign, so then the part is all or nothing by the measure.
float ProgressPart(float measureOverTolerance, float initOffset) {
    // With a start offset of 20, an excess of 20 gives 0, 10 gives 0.5 and 0 gives 1. Values are
    // not clamped: an excess of 30 gives -0.5, and -8 gives 1.4.
    if (initOffset > 0) return 1.f - measureOverTolerance / initOffset;
    return measureOverTolerance <= 0 ? GameManager::kFullProgress : 0.f;
}
}  // namespace

// Measures the load once, reports progress and declares the win at 1. The measure depends on the
// level: distance to the target for hooks, the mean of tilt and marker height for the marker mode,
// tilt alone otherwise.
void GameManager::JudgeIsBanlanceSuccess() {
    float p;
    if (levelType == ToolType::GouZi) {
        p = ProgressPart(HookDistance() - moveToTarPosOffsetPara, offset_init_angle);
    } else if (isXiPanNewSuccessJudge) {
        // Each half is capped at 1, so a load far inside one tolerance cannot make up for the
        // other: the level is won only when both are met.
        p = (std::min(ProgressPart(CurrentTilt() - successParaOffset, offset_init_angle), kFullProgress) +
             std::min(ProgressPart(MarkerHeight(), offset_init_height), kFullProgress)) / 2.f;
        // isAleadyNotHide works as a latch, so StopFlash is sent once, the first time progress
        // lies in [0.1, 1).
        if (isAleadyNotHide && p >= kMarkerStopFlashProgress && p < kFullProgress) {
            if (trans_xiPan_pos) LevelPieceCalls::Call(trans_xiPan_pos->gameObject().GetComponentByName("TargetXiPanPos"), "StopFlash");
            isAleadyNotHide = false;
        }
    } else {
        p = ProgressPart(CurrentTilt() - successParaOffset, offset_init_angle);
    }
    // In the marker mode, parts of 1.6 and 0.4 would average 1 uncapped; capped they give 0.7 and
    // no win.
    if (p >= kFullProgress) {
        // Progress can overshoot 1, so listeners are given exactly 1 here, before the success
        // state is raised.
        TriCalProcessEvent(kFullProgress);
        WinByJudging();
        return;
    }
    // Can be negative when the load is worse off than at the start, so listeners must accept
    // values below 0.
    TriCalProcessEvent(p);
}

// Stopping the timer matters after a win: BeginFailure turns away only the Failed state, so a
// wrong-rope timer left running would change a success into a loss.
void GameManager::StopJudging() {
    isStartSuccessOrFailCheck = false;
    isGoOnFailedOption = false;
    isNeedUpdateRopeLengthByOptionSelect = false;
    StopRoutine("WaitTimeCheckIsFailed");
}

// Hook levels delay the effects by time_waitShowSuccess_Effect and may move to the final camera;
// the other levels play them at once. Both set the Success state before raising SureOver, so its
// listeners already see the new state.
void GameManager::WinByJudging() {
    if (levelType == ToolType::GouZi) {
        StartRoutine(WaitShowEffect_Success());
        SetGameState(StateType::Success);
        TriggerMyEvent(MyEventType::SureOver);
        StartRoutine("WaitShowSuccessPanel", WaitShowSuccessPanel());
        StopJudging();
        if (isNeedFinalCamera_after123) ChangeCameraPos(kCameraPosFinal, finalCameraChangeTime);
        return;
    }
    OptionFloorCall("PlaySucceddEffect");
    SetGameState(StateType::Success);
    TriggerMyEvent(MyEventType::SureOver);
    OptionFloorCall("PlayRightWrongAni", true);
    StartRoutine("WaitShowSuccessPanel", WaitShowSuccessPanel());
    StopJudging();
}

// The check object is switched off on any level type, but only hook levels are won here. Unlike a
// judged hook win, the effects play without the delay and full progress is sent last.
void GameManager::ForceSuccess(pl::Transform* checkTrans) {
    if (checkTrans) checkTrans->gameObject().SetActive(false);
    if (levelType != ToolType::GouZi) return;
    OptionFloorCall("PlaySucceddEffect");
    SetGameState(StateType::Success);
    TriggerMyEvent(MyEventType::SureOver);
    OptionFloorCall("PlayRightWrongAni", true);
    StartRoutine("WaitShowSuccessPanel", WaitShowSuccessPanel());
    StopJudging();
    if (isNeedFinalCamera_after123) ChangeCameraPos(kCameraPosFinal, finalCameraChangeTime);
    TriCalProcessEvent(kFullProgress);
}

// Win path without the judging flags or a progress event; it shares the delayed effects and the
// result panel routine with the judged wins.
void GameManager::HandleSuccess_KuangziOrJiaZi() {
    SetGameState(StateType::Success);
    StartRoutine(WaitShowEffect_Success());
    StartRoutine("WaitShowSuccessPanel", WaitShowSuccessPanel());
}

pl::Routine GameManager::WaitShowEffect_Success() {
    co_await pl::Wait(time_waitShowSuccess_Effect);
    OptionFloorCall("PlaySucceddEffect");
    OptionFloorCall("PlayRightWrongAni", true);
}

// With default times on a balance level, the ends let go at 1 s, the level-complete event goes out
// at 2 s and the ad or finale follows at 3 s. Levels with isKuangziOrGouZi set skip the first
// second and the release.
pl::Routine GameManager::WaitShowSuccessPanel() {
    if (!isKuangziOrGouZi) {
        co_await pl::Wait(kSuccessPutDownDelay);
        if (isNeedPutDownObsWhenSuccessful) {
            // Removes the joints and leaves the bodies' kinematic state alone; the second argument
            // is not read when the first is false. It comes before the length change so that the
            // ropes no longer act on the load.
            ReleaseSuckerObs(false, false);
            if (isNeedReduceLengthWhenReleaseSucker) ReduceRopeLength(reducePara);
        }
    }
    co_await pl::Wait(timeWaitShowSuccessPanel * 0.5f);
    // Sent before the finale calls ChangeLevelID, so the event carries the level just finished.
    MissionCustom(SDK_Event::kLevelComplete, LevelId(), SDK_Event::kNoPlace);
    co_await pl::Wait(timeWaitShowSuccessPanel * 0.5f);
    GameBridge* bridge = GameBridge::Instance();
    GameData* data = GameData::Instance();
    if (LevelId() > 1 && bridge && bridge->SureIsCanPlayInserAds()) {
        // The type is set before the ad is requested so the ad is already tagged as the
        // level-complete one. This branch does not start the finale itself.
        bridge->SetInserType(CallBackType::Inser_levelComplete);
        bridge->OnClickPlayInserAd();
        if (data && data->CurrentIsInBonusState())
            MissionCustom(SDK_Event::kInterstitialBegin, data->BonusLevelId(), SDK_Event::kPlaceLevelCompleteBonus);
        else
            MissionCustom(SDK_Event::kInterstitialBegin, LevelId(), SDK_Event::kPlaceLevelComplete);
    } else {
        StartRoutine(WaitShowSuccessPanel_Finale(false));
    }
}

pl::Routine GameManager::WaitShowSuccessPanel_Finale(bool isAfterAds) {
    co_await pl::Wait(isAfterAds ? kFinaleDelayAfterAds : kFinaleDelay);
    GameData* data = GameData::Instance();
    UIManager* ui = UIManager::Instance();
    // A bonus level shows the award panel and leaves the level number as it is.
    if (data && data->CurrentIsInBonusState()) {
        if (ui) ui->ShowHidePanel("AwardPanel", true, UIManager::kTweenStateDefault);
    } else {
        if (data) data->ChangeLevelID(1);
        if (ui) ui->ShowHidePanel("OverPanel", true, UIManager::kTweenStateDefault);
    }
}

// Loses the level when a rope attached to a wrong target is wound in below that target's limit.
// wrong_index_list and failedRopeLengthList run in parallel: with indices {2, 5} and limits {3,
// 4}, an entry 5 -> 1 finds position 1 and fails once rope 1 is shorter than 4. Targets in the
// _other map are not watched here.
void GameManager::UpdateWrongRopeWatch() {
    for (auto& [t, i] : wrongSuckPosIndex_SuckDic) {
        size_t pos = 0;
        while (pos < wrong_index_list.size() && wrong_index_list[pos] != t) ++pos;
        // An entry without a limit or a valid rope is passed over.
        if (pos >= failedRopeLengthList.size() || i < 0 || i >= static_cast<int>(ropeList.size()) || !ropeList[i]) continue;
        if (ropeList[i]->restLength() < failedRopeLengthList[pos]) {
            StopRoutine("WaitTimeCheckIsFailed");
            OptionFailed();
            return;
        }
    }
}

// Time limit on holding a wrong rope. OptionFailed stops this routine by name from inside it, so
// do not rely on code placed after the call.
pl::Routine GameManager::WaitTimeCheckIsFailed() {
    co_await pl::Wait(optionWrongRopeTime);
    OptionFailed();
}

bool GameManager::BeginFailure() {
    // A level is lost once. Touch input is deaf once the level is lost, so a wrong lever's hold
    // is never let go of: its time limit is stopped here, or it would lose the level again.
    if (_stateType == StateType::Failed) return false;
    StopRoutine("WaitTimeCheckIsFailed");
    isCurrentOptionWrongRope = false;
    return true;
}

// Loss with tear-off. BeginFailure must come first, because it reads the state that SetGameState
// overwrites below; a second call then returns without another panel or event.
void GameManager::OptionFailed() {
    if (!BeginFailure()) return;
    isNeedUpdateRopeLengthByOptionSelect = false;
    isStartSuccessOrFailCheck = false;
    isGoOnFailedOption = false;
    SetGameState(StateType::Failed);
    StartRoutine(WaitShowFailedPanel());
    OptionFloorCall("PlayRightWrongAni", false);
    TriggerMyEvent(MyEventType::SureOver);
}

// Same loss as OptionFailed, except that the caller chooses whether the rope ends let go and tear
// the wrong pieces off.
void GameManager::ForceFailed(bool isNeedReleaseSuckerTem) {
    if (!BeginFailure()) return;
    isNeedUpdateRopeLengthByOptionSelect = false;
    isStartSuccessOrFailCheck = false;
    isGoOnFailedOption = false;
    SetGameState(StateType::Failed);
    if (isNeedReleaseSuckerTem) StartRoutine(WaitShowFailedPanel());
    else StartRoutine(WaitWaitShowFailedPanelWithNotReleseSucker());
    OptionFloorCall("PlayRightWrongAni", false);
    TriggerMyEvent(MyEventType::SureOver);
}

// Fixes each wrongly attached piece to its rope end and takes it off the load. The map gives
// target index -> rope end; the target's position in indices also selects the piece, so indices
// and pieces must keep the same order.
void GameManager::TearOff(const std::map<int, int>& dic, const std::vector<int>& indices,
                          const std::vector<pl::Ref<pl::Transform>>& pieces) {
    for (auto& [t, i] : dic) {
        size_t pos = 0;
        while (pos < indices.size() && indices[pos] != t) ++pos;
        if (i < 0 || i >= static_cast<int>(suckerTransList.size()) || !suckerTransList[i]) continue;
        if (pos >= pieces.size() || !pieces[pos]) continue;
        pl::Transform* piece = pieces[pos].Get();
        auto* body = piece->gameObject().GetComponent<pl::Rigidbody>();
        // The body doubles as the mark of a torn-off piece: PutBackPieces skips pieces that have
        // none.
        if (!body) body = piece->gameObject().AddComponent<pl::Rigidbody>();
        auto* joint = suckerTransList[i]->gameObject().AddComponent<pl::FixedJoint>();
        joint->SetConnectedBody(body);
        piece->SetParent(nullptr, true);
    }
}

// Existing joints must go before TearOff adds its own: the ends would otherwise still hold the
// load, and removing joints afterwards would drop the torn pieces.
pl::Routine GameManager::WaitShowFailedPanel() {
    for (auto& end : suckerTransList) RemoveFixedJoint(end.Get());
    TearOff(wrongSuckPosIndex_SuckDic, wrong_index_list, trans__wrongList);
    TearOff(wrongSuckPosIndex_SuckDic_other, wrong_index_list_other, other_trans_beDestroyed);
    co_await WaitWaitShowFailedPanelWithNotReleseSucker();
}

// The failure event is sent halfway through the wait and the panel opens at its end, by default at
// 1 s and 2 s.
pl::Routine GameManager::WaitWaitShowFailedPanelWithNotReleseSucker() {
    co_await pl::Wait(timeWaitShowFailedPanel * 0.5f);
    MissionCustom(SDK_Event::kLevelFailed, LevelId(), SDK_Event::kPlaceLevelComplete);
    co_await pl::Wait(timeWaitShowFailedPanel * 0.5f);
    if (UIManager* ui = UIManager::Instance()) ui->ShowHidePanel("OverPanel", true, UIManager::kTweenStateDefault);
}

// Frees the rope ends from what they hold. isKinemic is applied only when
// isNeedForceChangeRigiState is true; otherwise each body keeps its state.
void GameManager::ReleaseSuckerObs(bool isNeedForceChangeRigiState, bool isKinemic) {
    for (auto& end : suckerTransList) {
        if (!end) continue;
        RemoveFixedJoint(end.Get());
        if (isNeedForceChangeRigiState)
            if (auto* body = end->gameObject().GetComponent<pl::Rigidbody>()) body->SetIsKinematic(isKinemic);
    }
}

void GameManager::Revive() {
    MissionCustom(SDK_Event::kLevelStart, LevelId(), SDK_Event::kNoPlace);
    // The tool type is tested before isKuangziOrGouZi, so a level left at Default takes the
    // balance revive even if that flag is set.
    if (levelType == ToolType::XiPan || levelType == ToolType::GouZi || levelType == ToolType::Default)
        CarRevive_XiPanAndGouZi();
    else if (isKuangziOrGouZi)
        CarRevive_KuangziJiazi();
    else
        return;  // nothing to revive (a plane): the result panel stays, else the player is left lost without one
    if (UIManager* ui = UIManager::Instance()) ui->ShowHidePanel("OverPanel", false, UIManager::kTweenStateDefault);
}

// Brings torn-off pieces back under the load and tweens them to their stored poses. pos and rot
// are matched to pieces by index; a piece beyond the end of either list is reattached without that
// tween.
void GameManager::PutBackPieces(const std::vector<pl::Ref<pl::Transform>>& pieces, const std::vector<pl::Vec3>& pos,
                                const std::vector<pl::Quat>& rot) {
    for (size_t k = 0; k < pieces.size(); ++k) {
        pl::Transform* piece = pieces[k].Get();
        if (!piece) continue;
        auto* body = piece->gameObject().GetComponent<pl::Rigidbody>();
        if (!body) continue;
        auto* collider = piece->gameObject().GetComponent<pl::RopeCollider>();
        // Keeps the returning piece from pushing against the load and ropes on its way;
        // WaitRemoveRigiBody turns the collider on again.
        if (collider) collider->SetEnabled(false);
        // While dynamic, the body would fight the tween for the piece's pose.
        body->SetIsKinematic(true);
        if (carTransForm) piece->SetParent(carTransForm.Get(), true);
        StartRoutine(WaitRemoveRigiBody(pl::Ref<pl::Rigidbody>(body),
                                        pl::Ref<pl::Component>(piece->gameObject().GetComponent<pl::RopeBodyLink>()),
                                        pl::Ref<pl::Component>(collider)));
        if (k < pos.size()) pl::Tweens::Move(*piece, pos[k], kReviveTweenTime);
        if (k < rot.size()) pl::Tweens::Rotate(*piece, pl::QuatToEuler(rot[k]), kReviveTweenTime);
    }
}

// Rewinds a balance level in about a second: load and pieces tween back while the ends are loose
// and kinematic, and WaitChangeGameState then reopens play.
void GameManager::CarRevive_XiPanAndGouZi() {
    SetGameState(StateType::ReviveState);
    SetRopeEnabled(currentRope.Get(), false);
    SetLoadMass(kReviveHoldMass);
    currentFinishRopeNum = 0;
    // Lasts as long as the tweens started below (1 s). If either constant changes, keep this one
    // at least as long, or play resumes while the load is still moving.
    StartRoutine(WaitChangeGameState(kReviveChangeStateTime));
    if (InputManager* input = InputManager::Instance()) input->ResetInitValue();
    if (carTransForm) {
        // A dynamic body writes its own pose back each step and would undo the tween; the load
        // is held kinematic until it is released again after the ends are placed.
        SetLoadKinematic(true);
        pl::Tweens::Move(*carTransForm, pos_car_init, kReviveTweenTime);
        pl::Tweens::Rotate(*carTransForm, pl::QuatToEuler(rotate_car_init), kReviveTweenTime);
    }
    ResetRopeLength();
    // Held kinematic, the ends stay out of the simulation during the rewind; WaitChangeGameState
    // makes them dynamic again.
    ReleaseSuckerObs(true, true);
    PutBackPieces(trans__wrongList, pos_wrong_list, rotate_wrong_list);
    PutBackPieces(other_trans_beDestroyed, pos_wrong_list_other, rotate_wrong_list_other);
    // Old attachments must be forgotten, or UpdateWrongRopeWatch and a later TearOff would act on
    // ropes that are no longer attached.
    wrongSuckPosIndex_SuckDic.clear();
    wrongSuckPosIndex_SuckDic_other.clear();
    LevelPieceCalls::UpDownOptionFloor(false, true);
}

pl::Routine GameManager::WaitChangeGameState(float time_ani) {
    ChangeCameraPos(kCameraPosHang, time_ani);
    co_await pl::Wait(time_ani * 0.5f);
    co_await pl::Wait(time_ani * 0.5f);
    // Ends become dynamic before the Game state is announced, so listeners find them ready for
    // use.
    ReleaseSuckerObs(true, false);
    SetGameState(StateType::Game);
    SuckerTargetActiveController(true);
    // The load stays kinematic in play until WaitChangeBanlanceState releases it.
    SetLoadKinematic(true);
}

// Strips the physics from a returned piece in steps 0.1 s apart: link, then body, then collider
// back on at 0.3 s. The link goes first so that it does not outlive the body it is tied to. Each
// reference is tested because the object may be gone after a wait.
pl::Routine GameManager::WaitRemoveRigiBody(pl::Ref<pl::Rigidbody> body, pl::Ref<pl::Component> link,
                                            pl::Ref<pl::Component> collider) {
    co_await pl::Wait(kRemoveBodyStep);
    if (link) world().Destroy(link.Get());
    co_await pl::Wait(kRemoveBodyStep);
    if (body) world().Destroy(body.Get());
    co_await pl::Wait(kRemoveBodyStep);
    if (collider) collider->SetEnabled(true);
}

void GameManager::CarRevive_KuangziJiazi() {
    SetGameState(StateType::ReviveState);
    // The step is passed by value, so the routine keeps to it even if isInState_Step_2 changes
    // while it runs.
    StartRoutine(WaitPlayReviveProcess(isInState_Step_2));
}

// Put-down revive: load and player tween back to the stored poses over the put-down time of the
// step that was lost, then the controls return. It ends in OptionFloor, not Game, and with the
// load dynamic.
pl::Routine GameManager::WaitPlayReviveProcess(bool step2) {
    const float d = step2 ? putDownTime_step_2 : putDownTime_step_1;
    co_await pl::Wait(kStepStartDelay);
    if (carTransForm) {
        SetLoadKinematic(true);
        pl::Tweens::Move(*carTransForm, pos_car_init, d);
        pl::Tweens::Rotate(*carTransForm, pl::QuatToEuler(rotate_car_init), d);
    }
    if (playerControl) {
        pl::Tweens::Move(playerControl->transform(), pos_player_init_KuangziJiazi, d);
        pl::Tweens::Rotate(playerControl->transform(), rotate_player_init_kuangziJiazi, d);
        LevelPieceCalls::Call(Person(0), "DisableRigiAndCollider");
    }
    // Raised just for the duration of the tween, so that rope lengths are updated while the load
    // travels.
    isNeedUpateRopeLengthBaseKuangziJiazi = true;
    co_await pl::Wait(d);
    // Only a clip level lost in its second step needs opening, and it happens while the load is
    // still kinematic.
    if (step2 && levelType == ToolType::JiaZi)
        LevelPieceCalls::Call(LevelPieceCalls::Find("JiaZiControl"), "Open", true);
    SetLoadKinematic(false);
    isNeedUpateRopeLengthBaseKuangziJiazi = false;
    SetGameState(StateType::OptionFloor);
    LevelPieceCalls::UpDownOptionFloor(true, true);
}

}  // namespace plumbline
