#pragma once
// The level controller: one per level scene. It runs the level through StateType, keeps rope
// lengths in step with the player's hand and the console levers, judges balance and put-downs,
// and plays success, failure and revive. Split by concern over GameManager.cpp (start-up, frame,
// states, camera), GameManagerRopes.cpp (rope ends and lengths), GameManagerJudge.cpp (judging,
// success, failure, revive) and GameManagerTwoStep.cpp (basket, clip and plane levels).
#include <map>
#include <string>
#include <vector>

#include "base/Event.h"
#include "base/MathUtil.h"
#include "base/Object.h"
#include "core/Singleton.h"
#include "level/LevelTypes.h"
#include "services/CallBackType.h"
#include "time/Routine.h"

namespace pl {
class Transform;
class Rigidbody;
class PhysicsRope;
class RopeCursor;
class Component;
}  // namespace pl

namespace plumbline {

class AudioManager;

class GameManager : public Singleton<GameManager> {
    PL_COMPONENT(GameManager)
public:
    using GameStateChangeHandle = void(StateType);
    using CalProcessHandler = void(float process);
    using MyEventHandle = void(MyEventType);

    // ---- timing and tuning defaults ----
    static constexpr float kCameraMoveTime = 1.f;          // hang and balance camera moves
    // Camera pose types of ChangeCameraPos.
    static constexpr int kCameraPosHang = 1;
    static constexpr int kCameraPosBalance = 2;
    static constexpr int kCameraPosFinal = 3;
    static constexpr float kReleaseLoadDelay = 0.2f;       // option floor up -> load to physics
    static constexpr float kReleaseMassDelay = 0.3f;       // -> mass set
    static constexpr float kReleaseSettleTime = 1.f;       // -> routine ends
    static constexpr float kHookReleaseMass = 1.f;
    static constexpr float kDefaultReleaseMass = 10.f;
    static constexpr float kReviveHoldMass = 10000.f;
    static constexpr float kReviveTweenTime = 1.f;
    static constexpr float kReviveChangeStateTime = 1.f;   // WaitChangeGameState(1)
    static constexpr float kSuccessPutDownDelay = 1.f;     // success -> ends let go of the load
    static constexpr float kFinaleDelayAfterAds = 0.25f;
    static constexpr float kFinaleDelay = 0.1f;
    static constexpr float kRemoveBodyStep = 0.1f;
    static constexpr float kSecondPersonAnimSpeed = 0.8f;
    static constexpr int kReviewPromptLevel = 2;
    static constexpr float kAttachVolume = 0.5f;
    static constexpr float kStepStartDelay = 0.1f;
    static constexpr float kStepShortPause = 0.05f;
    static constexpr float kClipCloseTime = 1.f;
    static constexpr float kClipDropDelay = 0.1f;
    static constexpr float kClipFailDelay = 0.8f;
    static constexpr float kEnterStep2MoveTime = 0.5f;
    static constexpr float kReleaseBtnFloorDelay = 0.5f;
    static constexpr float kStep2SecondPersonDelay = 0.2f;
    static constexpr float kStep2TurnTime = 0.1f;
    static constexpr float kStepExpandWait = 1.f;
    static constexpr float kBoardOffsetX = 0.24f;          // two persons sit side by side
    static constexpr float kExitOffsetSecond1 = -0.6f;     // second person's exit offsets
    static constexpr float kExitOffsetSecond2 = 0.6f;
    static constexpr float kFullProgress = 1.f;
    static constexpr float kMarkerStopFlashProgress = 0.1f;
    static constexpr float kFoldAngle = 180.f;
    // The shortest a lever winds a rope in. Shorter, a load hanging from ropes that meet at one
    // point would be pulled up into that point (and, with two ropes, turned over by them).
    static constexpr float kDefaultMinRopeLength = 2.f;
    static constexpr float kFullTurn = 360.f;

    // ---- core settings ----
    ToolType levelType = ToolType::Default;
    bool isKuangziOrGouZi = false;
    bool isPlane = false;
    pl::Ref<pl::Rigidbody> car_rigi;
    pl::Ref<pl::Transform> carTransForm;
    pl::Ref<pl::Transform> cameraPos_hang, cameraPos_banlance, finalCameraPos;
    float finalCameraChangeTime = 1.f;
    bool isNeedFinalCamera_after123 = false;
    pl::Ref<pl::Transform> cameraTrans;
    pl::Ref<pl::Component> playerControl, playerControl_1;  // PlayerControl
    bool isNeedDirect = false;
    pl::Ref<pl::Component> direct_1, direct_2;              // DirectorControl
    bool isNeedSetSuckerPosInit = false;
    std::vector<pl::Ref<pl::Transform>> suckerPosInitBaseTransList;

    // ---- ropes and rope ends ----
    std::vector<pl::Ref<pl::PhysicsRope>> ropeList;
    std::vector<pl::Ref<pl::RopeCursor>> ropeCursorList;
    std::vector<pl::Ref<pl::Transform>> suckerTransList;
    pl::Ref<pl::Transform> ropeRootPointTrans;
    std::vector<float> lengthOffsetList;
    bool isAleadySetLength = false;
    pl::Ref<pl::Transform> currSucker;
    pl::Ref<pl::PhysicsRope> currentRope;
    pl::Ref<pl::RopeCursor> currentRopeCursor;
    float currentOffsetLength = 0;
    bool isNeedUpdateRopeLength = false;
    std::vector<pl::Ref<pl::Transform>> suckerPosTransList;
    int currentFinishRopeNum = 0;
    float ropeLegnthAdjust = 0.1f;
    bool isNeedResetLengthWhenReleaseSucker = false;
    float time_resetRopeLength = 0.5f;
    bool isNeedResetWithKinimicFalse = false;
    float plugSpeed = 0.8f;
    float minRopeLength = kDefaultMinRopeLength;
    float ropeLengthChangePara = 1.f;
    bool isNeedUpdateRopeLengthByOptionSelect = false;
    float rotate_diao_para = 0, length_diao_para = 0;
    bool isUpdateHandRotateOrLength = false;
    std::vector<int> wrong_index_list;
    std::vector<pl::Ref<pl::Transform>> trans__wrongList;
    std::vector<float> failedRopeLengthList;
    std::vector<int> wrong_index_list_other;
    std::vector<pl::Ref<pl::Transform>> other_trans_beDestroyed;
    std::map<int, int> wrongSuckPosIndex_SuckDic;        // target index -> rope end index
    std::map<int, int> wrongSuckPosIndex_SuckDic_other;
    bool isCurrentOptionWrongRope = false;

    // ---- judging ----
    float successParaOffset = 8.f;
    float offset_init_angle = 0;
    bool isStartSuccessOrFailCheck = false;
    bool isXiPanNewSuccessJudge = false;
    pl::Ref<pl::Transform> trans_xiPan_pos;
    float offsetHeight_xipan = 0;
    float offset_init_height = 0;
    bool isAleadyNotHide = true;
    pl::Ref<pl::Transform> moveTarPosTrans;
    float moveToTarPosOffsetPara = 2.f;
    float time_waitShowSuccess_Effect = 0;
    bool isNeedPutDownObsWhenSuccessful = true;
    bool isNeedReduceLengthWhenReleaseSucker = false;
    float reducePara = 0.5f;
    float timeWaitShowSuccessPanel = 2.f;
    float timeWaitShowFailedPanel = 2.f;
    float optionWrongRopeTime = 5.f;
    bool isGoOnFailedOption = false;
    bool isNeedAdjustReleaseMass = false;
    float adjustMass = 1.f;

    // ---- two-step levels ----
    pl::Ref<pl::Transform> tarPos_1, tarPos_2;
    bool isInState_Step_2 = false;
    float offset_step_1 = 1.f, offset_step_2 = 1.f;
    bool isShowingTip_step1 = false, isShowingTip_step2 = false;
    bool isCurrProgressSuccess = false;
    pl::Ref<pl::Component> _diaoCarControl;  // DiaoCarControl
    bool isNeedUpateRopeLengthBaseKuangziJiazi = false;
    float putDownTime_step_1 = 1.5f, putDownTime_step_2 = 1.5f;
    float playerMoveToTarget_1_Time = 1.f;
    float playerMoveToTarget_2_Time = 1.f;
    float timePara_step2_first = 0.5f;
    float rotateTime_step2 = 0.1f;
    float time_changeCamera_step2 = 1.f;
    pl::Ref<pl::Transform> finalPos_playerOut;
    bool isNeedOut_point_1 = false;
    bool isNeedEnablePlayerRigi = true;
    bool isNeedInitCartransWhenFinishFirstStep = true;
    bool isNeedChangeLengthWhenEnterStep2 = false;
    float changeLength_enterStep2 = -1.f;
    bool isNeedDirectEnterStep2WhenFinishStep1 = true;
    bool isNeedCheckInWater = false;

    // ---- snapshot (StoreCarInfo) ----
    pl::Vec3 pos_car_init{0};
    pl::Quat rotate_car_init{1, 0, 0, 0};
    std::vector<pl::Vec3> pos_wrong_list, pos_wrong_list_other;
    std::vector<pl::Quat> rotate_wrong_list, rotate_wrong_list_other;
    std::vector<float> ropeLength_initList;
    std::vector<pl::Vec3> suckerPosList_init;
    pl::Vec3 pos_player_init_KuangziJiazi{0};
    pl::Vec3 rotate_player_init_kuangziJiazi{0};

    // ---- events ----
    pl::Event<GameStateChangeHandle> GameStateChangeEvent;
    pl::Event<CalProcessHandler> CalProcessHandleEvent;
    pl::Event<MyEventHandle> MyEvent;

    void Describe(pl::Reflect& r) override;
    void Start() override;
    void OnDisable() override;
    void Update() override;

    // ---- state ----
    StateType GameState() const { return _stateType; }
    // Assigns the state and raises GameStateChangeEvent, also when it does not change.
    void SetGameState(StateType s);
    bool IsIsinfailState() const { return isIsinfailState_; }
    void SetIsIsinfailState(bool v) { isIsinfailState_ = v; }

    // ---- level controller (GameManager.cpp) ----
    void TriggerStartBtn();
    void TriggerClickNext();
    void ChangeCameraPos(int cameraPosType, float aniTime);
    void OnClickSkip();
    void HandleEventCallBackEvent(CallBackType type, const std::string& info);
    void TriCalProcessEvent(float process);
    void TriggerMyEvent(MyEventType type);
    void StoreCarInfo();

    // ---- ropes (GameManagerRopes.cpp) ----
    void SetCurrentRopeAndSucker(bool isNeedUpdate, pl::Transform* suckerTrans, bool isNeedResetCheck);
    void AttachRopeSuckerToTargetPos(pl::Transform* trans_suckerPos);
    void SetCurrentOptionSelectState(bool isNeedUpdateLengthByOption, pl::Transform* trans_optionSelect);
    void CalculateOptionRopeChangePara(float value);
    void CalculateOptionRopeChangePara_Kunagzi_JiaZi_DiaoCar(float roateValue, float lengValue);
    void SuckerTargetActiveController(bool isActive);
    void ResetRopeLength();
    void ReduceRopeLength(float lengthPara);
    void OnCompleteResetSucker();
    bool JudgeIsCompleteAllRope();

    // ---- judging (GameManagerJudge.cpp) ----
    void ForceSuccess(pl::Transform* checkTrans);
    void ForceFailed(bool isNeedReleaseSuckerTem);
    void Revive();
    void JudgeIsBanlanceSuccess();
    void GetOffsetInitValue();
    void OptionFailed();
    void HandleSuccess_KuangziOrJiaZi();
    void ReleaseSuckerObs(bool isNeedForceChangeRigiState, bool isKinemic);
    // Tilt of the load: the mean of its folded x and z angles, in degrees.
    static float TiltOf(const pl::Vec3& eulerDeg);
    float CurrentTilt() const;
    float HookDistance() const;
    float MarkerHeight() const;

    // ---- two-step levels (GameManagerTwoStep.cpp) ----
    void OnClickBtn();
    void OnReleaseBtn();
    void OnFail_KuangziOrJiaZi();
    void EnterStep2_Manua();
    void SetIsNeedInitCartransWhenFinishFirstStep(bool temP) { isNeedInitCartransWhenFinishFirstStep = temP; }
    void SetisNeedDirectEnterStep2WhenFinishStep1(bool temP) { isNeedDirectEnterStep2WhenFinishStep1 = temP; }
    void GetOffsetInitValue_KuangziJiazi();
    void ShowOrHideTip_KuangziOrJiazi(bool isActive, bool isBoth);
    // Put-down progress: 1 - (d - tolerance) / initial offset, with d the mean horizontal
    // (x and z) distance between load and target; with an initial offset of 0 or less, 1 within
    // tolerance and 0 outside it.
    static float PutDownDistance(const pl::Vec3& load, const pl::Vec3& target);
    static float PutDownProgress(float distance, float tolerance, float initOffset);

private:
    // Frame work.
    void UpdateRopeLengthFollowHand();
    void UpdateRopeLengthByOption();
    void UpdateWrongRopeWatch();
    void UpdateHandRotateOrLength();
    void UpdateRopeLengthBaseKuangziJiazi();
    void Init();
    void CreateReviewPrompt();

    // Routines, in the order they run.
    pl::Routine WaitChangeBanlanceState();
    pl::Routine WaitTimeCheckIsFailed();
    pl::Routine WaitShowEffect_Success();
    pl::Routine WaitShowSuccessPanel();
    pl::Routine WaitShowSuccessPanel_Finale(bool isAfterAds);
    pl::Routine WaitShowFailedPanel();
    pl::Routine WaitWaitShowFailedPanelWithNotReleseSucker();
    pl::Routine WaitChangeGameState(float time_ani);
    pl::Routine WaitRemoveRigiBody(pl::Ref<pl::Rigidbody> body, pl::Ref<pl::Component> link,
                                   pl::Ref<pl::Component> collider);
    pl::Routine WaitPlayReviveProcess(bool step2);
    pl::Routine WaitPlayStep_1_process();
    pl::Routine WaitEnterStep2();
    pl::Routine WaitPlayStep_2_process();
    pl::Routine WaitReleaseBtnFloor();

    // Helpers.
    void CarRevive_XiPanAndGouZi();
    void CarRevive_KuangziJiazi();
    void WinByJudging();
    void StopJudging();
    // Ends the wrong lever's hold; false when the level is already lost.
    bool BeginFailure();
    void FailPanelTail(bool tearOff);
    void TearOff(const std::map<int, int>& dic, const std::vector<int>& indices,
                 const std::vector<pl::Ref<pl::Transform>>& pieces);
    void PutBackPieces(const std::vector<pl::Ref<pl::Transform>>& pieces, const std::vector<pl::Vec3>& pos,
                       const std::vector<pl::Quat>& rot);
    int IndexOfSucker(const pl::Transform* t) const;
    int IndexOfSuckerPos(const pl::Transform* t) const;
    void SetEndKinematic(pl::Transform* end, bool kinematic);
    void RemoveFixedJoint(pl::Transform* end);
    void SetRopeEnabled(pl::PhysicsRope* rope, bool on);
    float DistanceRootTo(const pl::Transform* t) const;
    pl::Transform* CurrentStepTarget() const;
    float CurrentStepTolerance() const;
    pl::Component* Person(int which) const;
    pl::Component* OptionFloorComp() const;
    void OptionFloorCall(const std::string& method, const pl::MethodArg& arg = {});
    void PlayAni(int type);
    void SetPersonCheckFail(pl::Component* person, bool on);
    void SetLoadKinematic(bool kinematic);
    void SetLoadMass(float mass);
    void MissionCustom(int name, int level, int place);
    bool IsPutDownLevel() const { return isKuangziOrGouZi; }

    StateType _stateType = StateType::BeforeStart;
    bool isIsinfailState_ = true;
    pl::Ref<AudioManager> audioManager_;
    pl::Ref<pl::Component> optionFloor_;
};

}  // namespace plumbline
