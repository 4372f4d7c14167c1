#pragma once
// The build scene: a house built step by step, first the outside pieces (children of
// item_house_outParent, in order), then the inside pieces. Each step is shown with a camera
// flight; the number of built steps is stored under "LevelUpgrade". Between shows the camera
// sways around carTrans within ±angLimt degrees of yaw.
#include <string>
#include <vector>

#include "base/Event.h"
#include "base/Object.h"
#include "core/Singleton.h"
#include "home/UpgradeEventType.h"
#include "time/Routine.h"

namespace pl { class Transform; }

namespace plumbline {

class BuildManager : public Singleton<BuildManager> {
    PL_COMPONENT(BuildManager)
public:
    static constexpr const char* kLevelUpgradeKey = "LevelUpgrade";
    static constexpr const char* kPanelName = "BuildPanel";
    // GetUnLockCoinNum: the next step is paid by video, or everything is built.
    static constexpr int kPayByVideo = -1;
    static constexpr int kAllBuilt = -999;
    static constexpr float kDefaultRotateSpeed = 60.f;
    static constexpr float kDefaultAngLimit = 40.f;
    // The step show.
    static constexpr float kInsideFlight = 1.2f;
    static constexpr float kOutsideFlight = 1.f;
    static constexpr float kTurnTime = 0.5f;
    static constexpr float kEffectWait = 0.5f;
    static constexpr float kDropHeight = 5.f;
    static constexpr float kDropWait = 0.1f;
    static constexpr float kDropTime = 0.2f;
    static constexpr float kBackWait = 1.f;

    pl::Ref<pl::Transform> item_house_outParent;
    pl::Ref<pl::Transform> item_house_inParent;
    pl::Ref<pl::Transform> camera_main_trans;
    pl::Ref<pl::Transform> camera_out_trans;
    pl::Ref<pl::Transform> camera_in_trans;
    pl::Ref<pl::Transform> currentCameraTrans;
    int currentLevelNum = 0;
    std::vector<int> unlockConditionList;
    int inCount = 0;
    int outCount = 0;
    pl::Event<UpgradeHandler> UpgrageEvent;
    bool isEnterUpgradeHouse_in_State = false;
    std::vector<pl::Ref<pl::Transform>> itemTransList;
    bool isNeedRotateCamera = true;
    float rotateSpeed = kDefaultRotateSpeed;
    pl::Ref<pl::Transform> carTrans;
    float angLimt = kDefaultAngLimit;

    // The price of the next step; kPayByVideo when it is offered for a video; kAllBuilt.
    int GetUnLockCoinNum() const;
    // Starts the step show (nothing when one is running or everything is built).
    void Upgrade();
    void TriUpgradeEvent(UpgradeEventType type);
    // A step show is running.
    bool Upgrading() const { return IsRoutineRunning("WaitActUpgradeProcess"); }
    int TotalCount() const { return inCount + outCount; }

    void Start() override;
    void Update() override;
    void Describe(pl::Reflect& r) override;

private:
    pl::Routine WaitActUpgradeProcess();
    void FlyCamera(pl::Transform* pose, float time);
};

}  // namespace plumbline
