/*
 * Turns pointer input into claw commands. A press casts a ray at the console's layer and finds
 * either the button, which starts a grab, or the stick, which later hold frames tilt and a release
 * centres. Tilts reach WWJManager as two values between -1 and 1, and WWJManager moves the
 * carriage in its own Update. The state arrives through GameStateChangeEvent and decides which
 * input Update looks at.
 */
#include "claw/InputManager_WWJ.h"

#include "claw/WWJManager.h"
#include "input/Input.h"
#include "level/components/InputManager.h"
#include "level/components/OptionFloor.h"
#include "physics/PhysicsSystem.h"
#include "physics/RaycastHit.h"
#include "presentation/AudioManager.h"
#include "render/Camera.h"
#include "scene/GameObject.h"
#include "scene/Layers.h"
#include "scene/Reflect.h"
#include "scene/Transform.h"

namespace plumbline {

void InputManager_WWJ::Describe(pl::Reflect& r) {
    r.Field("isPlane", isPlane);
    r.Method("ResetInitValue", &InputManager_WWJ::ResetInitValue);
}

void InputManager_WWJ::Awake() {
    Singleton<InputManager_WWJ>::Awake();
    cameraMain.Reset(pl::Camera::main());
    if (cameraMain) cameraMainTrans.Reset(&cameraMain->transform());
    // The main camera does the picking until a console hands over its own.
    camera_option = cameraMain;
    isMouseDown = false;
    // A console hands its own camera over when it rises.
    OptionFloor::SetCameraReceiver([](pl::Camera* cam) {
        // The instance is looked up on each call and nothing is captured, so the receiver holds no
        // pointer to this object.
        if (InputManager_WWJ* input = InputManager_WWJ::Instance()) input->SetCameraOption(cam);
    });
}

void InputManager_WWJ::Start() {
    _gameManager.Reset(WWJManager::Instance());
    if (_gameManager) _gameManager->GameStateChangeEvent.Add(this, &InputManager_WWJ::HandleGameStateChangeEvent);
    // Sets the starting state directly, without waiting for the controller's first event.
    HandleGameStateChangeEvent(StateType::OptionFloor);
    layer_optionFloor = pl::Layers::NameToLayer(kOptionFloorLayer);
    ResetInitValue();
}

void InputManager_WWJ::OnDisable() {
    if (_gameManager) _gameManager->GameStateChangeEvent.Remove(this, &InputManager_WWJ::HandleGameStateChangeEvent);
}

void InputManager_WWJ::OnDestroy() { Singleton<InputManager_WWJ>::OnDestroy(); }

void InputManager_WWJ::SetCameraOption(pl::Camera* ca) {
    camera_option.Reset(ca);
    isMouseDown = false;
}

void InputManager_WWJ::ResetInitValue() {
    touchStartPos = pl::Vec2(0.f);
    getTwoTouch = false;
    isMouseDown = false;
}

// The state is recorded for each type, including those the switch ignores. The states that end a
// grab silence the stick's sound and stand the stick upright; ReviveState only lets go of it.
void InputManager_WWJ::HandleGameStateChangeEvent(StateType type) {
    gameState = type;
    switch (type) {
        case StateType::JustCompetePutDown_1:
        case StateType::JustCompetePutDown:
        case StateType::Success:
        case StateType::Failed:
            if (AudioManager* audio = AudioManager::Instance()) audio->PlaySoundEffect_OPtion(false);
            if (pl::Transform* stick = currentOptionSelectTrans.Get()) stick->SetLocalRotation(pl::Quat(1, 0, 0, 0));
            break;
        case StateType::ReviveState: currentOptionSelectTrans.Reset(); break;
        default: break;
    }
}

// During PutDown the only input of interest is the finger leaving the button. isNeedUpButton, set
// by the press in OnPress, makes that release reach the controller once.
void InputManager_WWJ::Update() {
    if (gameState == StateType::Game || gameState == StateType::OptionFloor) {
        PointerStep();
    } else if (gameState == StateType::PutDown) {
        if (isNeedUpButton && pl::Input::GetMouseButtonUp(0)) {
            if (_gameManager) _gameManager->OnReleaseBtn();
            isNeedUpButton = false;
        }
    }
}

void InputManager_WWJ::PointerStep() {
    if (pl::Input::touchCount() > 1) return;
    const pl::Vec2 pos = pl::Input::mousePosition();
    if (pl::Input::GetMouseButtonDown(0)) OnPress(pos);
    else if (pl::Input::GetMouseButtonUp(0)) OnRelease(pos);
    else if (pl::Input::GetMouseButton(0) && isMouseDown) OnHold(pos);
}

// Falls back to the main camera when no console camera is held.
pl::Camera* InputManager_WWJ::PickCamera() const { return camera_option ? camera_option.Get() : cameraMain.Get(); }

void InputManager_WWJ::OnPress(pl::Vec2 pos) {
    touchStartPos = pos;
    if (gameState != StateType::OptionFloor) return;
    pl::PhysicsSystem* physics = pl::PhysicsSystem::Current();
    pl::Camera* camera = PickCamera();
    std::optional<pl::RaycastHit> hit;
    // The mask holds a single layer, so objects on other layers cannot block the ray or be picked.
    if (physics && camera) hit = physics->Raycast(camera->ScreenPointToRay(pos), kRayLength, 1u << layer_optionFloor);
    if (!hit || !hit->transform) {
        isMouseDown = false;
        return;
    }
    if (hit->transform->gameObject().CompareTag(kButtonTag)) {
        if (_gameManager) _gameManager->OnClickBtn();
        currentOptionSelectTrans.Reset();
        isMouseDown = false;
        isNeedUpButton = true;
        return;
    }
    // Whatever was hit on this layer without the button's tag is taken as the stick.
    currentOptionSelectTrans.Reset(hit->transform);
    isMouseDown = true;
    if (_gameManager) _gameManager->SetCurrentOptionSelectState(true, hit->transform);
}

// Each frame adds the finger's movement to the stick's current angles at -0.3 degrees per pixel.
// From upright, 50 pixels up gives a pitch of -15 and a length value of 15 / 40 = 0.375, while 50
// pixels to the right gives a roll of 15 and a turn value of 0.375. The signed angles feed the
// carriage, the other form goes back onto the stick.
void InputManager_WWJ::OnHold(pl::Vec2 pos) {
    pl::Transform* stick = currentOptionSelectTrans.Get();
    if (!stick) {
        touchStartPos = pos;
        return;
    }
    const pl::Vec2 d = pos - touchStartPos;
    const pl::Vec3 e = stick->localEulerAngles();
    const InputManager::LeverAngle pitch = InputManager::ClampLever(e.x + d.y * screenOffsetToAnglePara, maxRotateAngle);
    const InputManager::LeverAngle roll = InputManager::ClampLever(e.z - d.x * screenOffsetToAnglePara, maxRotateAngle);
    if (_gameManager)
        _gameManager->CalculateOptionRopeChangePara_Kunagzi_JiaZi_DiaoCar(roll.signedAngle / maxRotateAngle,
                                                                          -pitch.signedAngle / maxRotateAngle);
    stick->SetLocalEulerAngles({pitch.angleToSet, 0.f, roll.angleToSet});
    // Moves the reference point along, otherwise the next frame would add the same movement again.
    touchStartPos = pos;
}

void InputManager_WWJ::OnRelease(pl::Vec2 pos) {
    touchStartPos = pos;
    if (isMouseDown && currentOptionSelectTrans) {
        currentOptionSelectTrans->SetLocalRotation(pl::Quat(1, 0, 0, 0));
        currentOptionSelectTrans.Reset();
        // Clearing this flag is what stops the carriage; the last tilt values stay stored in the
        // controller.
        if (_gameManager) _gameManager->isUpdateHandRotateOrLength = false;
    }
    isMouseDown = false;
}

}  // namespace plumbline
