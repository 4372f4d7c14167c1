#pragma once
// Touch input of a level scene: one finger drags rope ends onto target points (state Game) and
// tilts the console's levers or presses its push button (state OptionFloor). Every decision is
// handed to the level controller.
#include "base/MathUtil.h"
#include "base/Object.h"
#include "core/Singleton.h"
#include "level/LevelTypes.h"

namespace pl {
class Camera;
class Transform;
}  // namespace pl

namespace plumbline {

class GameManager;

class InputManager : public Singleton<InputManager> {
    PL_COMPONENT(InputManager)
public:
    static constexpr float kMaxRotateAngle = 40.f;
    static constexpr float kScreenOffsetToAnglePara = -0.3f;
    static constexpr float kRayLength = 100.f;
    static constexpr float kHalfTurn = 180.f;
    static constexpr float kFullTurn = 360.f;
    static constexpr const char* kButtonTag = "Btn";

    bool isKuangziJiaZi = false;
    bool isPlane = false;

    void Describe(pl::Reflect& r) override;
    void Awake() override;
    void Start() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Update() override;

    void SetCameraOption(pl::Camera* camera);
    void ResetInitValue();
    void HandleGameStateChangeEvent(StateType type);

    // A lever angle after a drag step: the signed angle within the stops and the angle to set
    // (a lever on its negative stop is set as 360 - 40).
    struct LeverAngle {
        float signedAngle = 0;
        float angleToSet = 0;
    };
    static LeverAngle ClampLever(float angle, float maxAngle = kMaxRotateAngle);

    pl::Transform* heldLever() const { return currentOptionSelectTrans.Get(); }
    pl::Transform* draggedEnd() const { return moveTargetTrans.Get(); }
    // How far above the finger a dragged rope end is steered, in screen pixels.
    pl::Vec2 SteerOffset() const;
    pl::Transform* highlightedTarget() const { return currentSuckerPosTrans.Get(); }
    StateType state() const { return gameState; }

private:
    void PointerStep();
    void OnPress(pl::Vec2 pos);
    void OnRelease(pl::Vec2 pos);
    void OnHold(pl::Vec2 pos);
    pl::Transform* Cast(pl::Camera* camera, pl::Vec2 screen, int layer) const;

    pl::Vec2 touchStartPos{0};
    bool isMouseDown = false;
    StateType gameState = StateType::BeforeStart;
    pl::Ref<pl::Camera> cameraMain;
    pl::Ref<pl::Transform> moveTargetTrans;
    int layer_sucker = 0, layer_suckerPos = 0, layer_bg = 0, layer_optionFloor = 0;
    pl::Ref<pl::Transform> currentSuckerPosTrans;
    pl::Ref<pl::Transform> currentOptionSelectTrans;
    float maxRotateAngle = kMaxRotateAngle;
    float screenOffsetToAnglePara = kScreenOffsetToAnglePara;
    pl::Ref<pl::Camera> camera_option;
    pl::Ref<GameManager> _gameManager;
    bool isNeedUpButton = false;
    pl::Vec3 offset_optimize{0, 100, 0};
};

}  // namespace plumbline
