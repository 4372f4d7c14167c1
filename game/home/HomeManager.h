#pragma once
// The house root of the home scene and its camera: after a short entrance flight the camera
// sways slowly between two yaw limits; a drag on the house turns it (clamped to the limits) and
// stops the sway until a second after the release; choosing a part turns it towards that part.
//
// "On the house" means a press that hits a collider of houseLayer seen through the main camera;
// presses on the panel never reach it.
#include "base/MathUtil.h"
#include "base/Object.h"
#include "core/Singleton.h"
#include "time/Routine.h"

namespace pl { class Transform; }

namespace plumbline {

class HomeManager : public Singleton<HomeManager> {
    PL_COMPONENT(HomeManager)
public:
    static constexpr float kDefaultRotateSpeed = 30.f;
    static constexpr float kDefaultYMin = 10.f;
    static constexpr float kDefaultYMax = 20.f;
    static constexpr float kDefaultScreenParaSpeed = 0.1f;
    // The entrance: a wait, then the flight to trans_pos_1; the sway starts a wait after the
    // flight begins.
    static constexpr float kEntranceWait = 1.f;
    static constexpr float kEntranceFlight = 1.f;
    static constexpr float kEntranceSwayWait = 1.f;
    // The sway resumes this long after a drag ends.
    static constexpr float kResumeAfterDrag = 1.f;
    // Turning towards a part, and the still time after it.
    static constexpr float kTurnTime = 0.6f;
    static constexpr float kResumeAfterTurn = 3.2f;
    // The layer of the house's touch colliders ("Bg").
    static constexpr int kDefaultHouseLayer = 10;
    static constexpr float kRayLength = 500.f;

    pl::Ref<pl::Transform> trans_camera;
    float rotateSpeed = kDefaultRotateSpeed;
    float y_min = kDefaultYMin;
    float y_max = kDefaultYMax;
    int rotateSign = 1;
    bool isNeedRotate = false;
    pl::Ref<pl::Transform> trans_pos_1;
    bool isNeedCheckInput = false;
    float screenParaSpeed = kDefaultScreenParaSpeed;
    pl::Vec2 touchStartPos{0};
    bool isMouseDown = false;
    int houseLayer = kDefaultHouseLayer;

    // Turns the camera about the up axis towards `target` over kTurnTime, then keeps it still
    // for kResumeAfterTurn.
    void TarCameraTrans(pl::Transform* target);
    // A press on the house: the drag starts and the sway stops.
    void OnPointerDown();
    // The release: the sway resumes kResumeAfterDrag later.
    void OnPointerUp();

    // The camera's yaw in (-180, 180].
    float CameraYaw() const;

    void Start() override;
    void Update() override;
    void Describe(pl::Reflect& r) override;

private:
    pl::Routine WaitEntrance();
    pl::Routine WaitSetValueRoate();
    pl::Routine WaitResetRotate();
    bool PressHitsHouse(pl::Vec2 screen) const;
    void TurnCameraBy(float degrees);
    void DragFrame();
};

}  // namespace plumbline
