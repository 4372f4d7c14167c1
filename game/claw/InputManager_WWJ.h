#pragma once
// Touch input of the claw machine: one finger (or the primary mouse button) tilts the console's
// stick, which steers the claw carriage on both axes, or presses the console's button, which
// starts a grab. It follows the claw controller's state and acts only while the console is up.
#include "base/MathUtil.h"
#include "base/Object.h"
#include "core/Singleton.h"
#include "level/LevelTypes.h"

namespace pl {
class Camera;
class Transform;
}  // namespace pl

namespace plumbline {

class WWJManager;

class InputManager_WWJ : public Singleton<InputManager_WWJ> {
    PL_COMPONENT(InputManager_WWJ)
public:
    static constexpr float kMaxRotateAngle = 40.f;
    static constexpr float kScreenOffsetToAnglePara = -0.3f;
    static constexpr float kRayLength = 100.f;
    static constexpr const char* kButtonTag = "Btn";
    static constexpr const char* kOptionFloorLayer = "OptionFloor";

    bool isPlane = false;

    // Picks the console through `ca` from now on.
    void SetCameraOption(pl::Camera* ca);
    void ResetInitValue();
    void HandleGameStateChangeEvent(StateType type);

    pl::Transform* heldStick() const { return currentOptionSelectTrans.Get(); }
    StateType state() const { return gameState; }
    bool mouseDown() const { return isMouseDown; }

    void Awake() override;
    void Start() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Update() override;
    void Describe(pl::Reflect& r) override;

private:
    void PointerStep();
    void OnPress(pl::Vec2 pos);
    void OnHold(pl::Vec2 pos);
    void OnRelease(pl::Vec2 pos);
    pl::Camera* PickCamera() const;

    pl::Vec2 touchStartPos{0.f};
    bool getTwoTouch = false;
    bool isMouseDown = false;
    StateType gameState = StateType::OptionFloor;
    pl::Ref<pl::Camera> cameraMain;
    pl::Ref<pl::Transform> cameraMainTrans;
    int layer_optionFloor = 0;
    pl::Ref<pl::Transform> currentOptionSelectTrans;
    float maxRotateAngle = kMaxRotateAngle;
    float screenOffsetToAnglePara = kScreenOffsetToAnglePara;
    pl::Ref<pl::Camera> camera_option;
    pl::Ref<WWJManager> _gameManager;
    bool isNeedUpButton = false;
};

}  // namespace plumbline
