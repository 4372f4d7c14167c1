#pragma once
// The claw machine: fills the cabinet with balls, moves the claw carriage from the console's
// stick, runs the grab (down, close, up, over the chute, open) and raises and lowers the
// console. Announces its states (OptionFloor, PutDown, Success) through GameStateChangeEvent.
//
// Object layout: trans_ballTargetPoint (the grip point) is a child of the claw head, whose
// children 0 to 3 are the four fingers; the claw head is a rigid body hanging from the carriage
// (a rope in the scene), kinematic only while it dips. A console's child 0 is its floor.
#include <cstdint>  // base/Event.h uses uintptr_t without including it
#include <vector>

#include "base/Event.h"
#include "base/MathUtil.h"
#include "claw/BallType.h"
#include "core/Singleton.h"
#include "level/LevelTypes.h"

namespace pl { class Transform; }

namespace plumbline {

class AudioManager;
class CheckWWJ;
class WWJBall;

class WWJManager : public Singleton<WWJManager> {
    PL_COMPONENT(WWJManager)
public:
    using GameStateChangeHandle = void(StateType);

    static constexpr float kDefaultMoveSpeed = 2.f;
    static constexpr int kDefaultBornBallNum = 25;
    // Screen ratios (height / width): the scene's own camera up to the first, trans_camera_1
    // at the first plus the span.
    static constexpr float kBaseScreenRatio = 1.78f;
    static constexpr float kCameraRatioSpan = 0.38666677f;
    // Filling: a spread of +-0.5 around the spawn point, 0.06 to 0.1 s between balls.
    static constexpr float kBornSpread = 0.5f;
    static constexpr float kBornMinWait = 0.06f, kBornMaxWait = 0.1f;
    static constexpr float kBornEndWait = 1.f;
    static constexpr float kHideObstacleWait = 3.f;
    // The console.
    static constexpr float kFloorTweenTime = 1.f;
    static constexpr float kFloorTweenDrop = 3.f;
    static constexpr float kFloorInstantDrop = 5.f;
    static constexpr float kNewOptionWait = 0.3f, kNewOptionSkinWait = 0.2f;
    // The grab.
    static constexpr float kAniTime = 1.f;
    static constexpr float kFingerCloseTime = 0.5f, kFingerOpenTime = 0.3f;
    static constexpr float kFingerAngle = 11.f;
    static constexpr float kMissDip = 1.f;
    static constexpr float kDropSpeed = 1.f;  // units per second to the drop point
    static constexpr float kFallWait = 1.5f;
    static constexpr int kFingerCount = 4;
    static constexpr float kClickVolume = 1.f;
    // Prize index of each kind (the number in the prize sprite "ball_<n>").
    static constexpr int kPrizePerfect = 0, kPrizeRed = 1, kPrizeYellow = 2, kPrizeBlue = 3;
    static constexpr int kPrizeGift = 100, kPrizeNone = -1;

    // ---- stick ----
    float rotate_diao_para = 0.f;
    float length_diao_para = 0.f;
    bool isUpdateHandRotateOrLength = false;
    pl::Event<GameStateChangeHandle> GameStateChangeEvent;

    // ---- scene data ----
    pl::Ref<pl::Transform> trans_point_start, trans_point_start_another;
    pl::Ref<pl::Transform> trans_wwj_tarPos;
    pl::Ref<pl::Transform> trans_moveTrans;
    float moveSpeed = kDefaultMoveSpeed;
    pl::Ref<pl::Transform> trans_ballTargetPoint;
    pl::Ref<CheckWWJ> checkWWJ_Instace;
    pl::Ref<pl::Transform> trans_camera_0, trans_camera_1;
    std::vector<pl::Ref<pl::Transform>> commonBallList;
    pl::Ref<pl::Transform> tans_perfectBall, trans_giftBox;
    int bornBallNum = kDefaultBornBallNum;
    pl::Ref<pl::Transform> option_beifen;
    pl::Ref<pl::Transform> trans_obstacle;

    // ---- taken at start ----
    float x_min = 0.f, x_max = 0.f, z_min = 0.f, z_max = 0.f;
    pl::Ref<pl::Transform> ballBornStartTrans;

    StateType GameState() const { return _stateType; }
    // Stores the state and raises GameStateChangeEvent.
    void SetGameState(StateType state);
    WWJBall* currentBall() const { return currentBall_.Get(); }

    // The console's button was pressed: a grab starts.
    void OnClickBtn();
    // The button was let go: it moves back up.
    void OnReleaseBtn();
    void CalculateOptionRopeChangePara_Kunagzi_JiaZi_DiaoCar(float roateValue, float lengValue);
    void SetCurrentOptionSelectState(bool isNeedUpdateLengthByOption, pl::Transform* trans_optionSelect);
    // Raises a console (zone on, state OptionFloor) or lowers it, tweened or at once.
    void UpDownOptionFloor(bool isUp, bool isNeedTween, pl::Transform* trans);
    // Dresses the console in the worn skin; with isNeedNew the second console takes over first.
    void changeSkin(bool isNeedNew);
    // Drops a perfect ball and a gift box (canHaveSkin) or a second perfect ball.
    void Born2Ball(bool canHaveSkin);
    // Prize index of the ball caught last (-1 before any).
    int GetBallType() const;
    // Places the main camera for the screen's ratio.
    void SuitScreen();
    // The carriage step of one frame of `dt` seconds with the stick's values.
    void StepCarriage(float dt);

    void Start() override;
    void Update() override;
    void Describe(pl::Reflect& r) override;

private:
    pl::Routine WaitBornBall();
    pl::Routine WaitHideInitObstacle();
    pl::Routine WaitPlayWWJProcess();
    pl::Routine WaitShowNewOption();
    pl::Transform* ClawHead() const;
    pl::Transform* Console() const;
    void SetClawKinematic(bool kinematic);
    void CloseFingers(bool close);
    pl::GameObject* BornCopy(pl::Transform* original, const pl::Vec3& localPosition);

    StateType _stateType = StateType::OptionFloor;
    pl::Ref<AudioManager> _audioManager;
    pl::Ref<WWJBall> currentBall_;
};

}  // namespace plumbline
