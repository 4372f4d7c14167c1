/*
 * The controller's state events set gameState, which decides what Update does with the pointer. In
 * Game and OptionFloor, PointerStep splits it into press, hold and release. A press casts a ray
 * against one layer and remembers the transform it hits, a hold moves that rope end or tilts that
 * lever, and a release tells the controller the outcome and forgets the transform. A remembered
 * lever takes precedence over a rope end in both hold and release.
 */
#include "level/components/InputManager.h"

#include "input/Input.h"
#include "level/GameManager.h"
#include "physics/PhysicsSystem.h"
#include "physics/RaycastHit.h"
#include "presentation/AudioManager.h"
#include "render/Camera.h"
#include "scene/GameObject.h"
#include "scene/Layers.h"
#include "scene/Reflect.h"
#include "scene/Transform.h"

#include "level/components/OptionFloor.h"

namespace plumbline {
namespace {
// The steering point sits one pixel above the finger's offset point.
constexpr pl::Vec2 kSteerNudge{0, 1};
}  // namespace

void InputManager::Describe(pl::Reflect& r) {
    r.Field("isKuangziJiaZi", isKuangziJiaZi);
    r.Field("isPlane", isPlane);
    r.Field("offset_optimize", offset_optimize);
    r.Method("ResetInitValue", &InputManager::ResetInitValue);
}

// With the default offset of (0, 100) this gives (0, 101), so a finger at y 300 steers a point at
// y 401.
pl::Vec2 InputManager::SteerOffset() const { return pl::Vec2(offset_optimize.x, offset_optimize.y) + kSteerNudge; }

void InputManager::Awake() {
    Singleton<InputManager>::Awake();
    cameraMain.Reset(pl::Camera::main());
    // The callback captures nothing and looks up the instance on each call, so it does not depend
    // on this object staying alive.
    OptionFloor::SetCameraReceiver([](pl::Camera* cam) {
        if (InputManager* input = InputManager::Instance()) input->SetCameraOption(cam);
    });
}

void InputManager::Start() {
    _gameManager.Reset(GameManager::Instance());
    if (_gameManager) _gameManager->GameStateChangeEvent.Add(this, &InputManager::HandleGameStateChangeEvent);
    // Called directly to begin from BeforeStart without waiting for an event.
    HandleGameStateChangeEvent(StateType::BeforeStart);
    layer_sucker = pl::Layers::NameToLayer("Sucker");
    layer_suckerPos = pl::Layers::NameToLayer("SuckerPos");
    layer_bg = pl::Layers::NameToLayer("Bg");
    layer_optionFloor = pl::Layers::NameToLayer("OptionFloor");
    ResetInitValue();
    // A second try, for a camera that was not there yet in Awake.
    if (!cameraMain) cameraMain.Reset(pl::Camera::main());
}

void InputManager::OnDisable() {
    if (_gameManager) _gameManager->GameStateChangeEvent.Remove(this, &InputManager::HandleGameStateChangeEvent);
}

void InputManager::OnDestroy() {
    Singleton<InputManager>::OnDestroy();
}

void InputManager::SetCameraOption(pl::Camera* camera) {
    camera_option.Reset(camera);
    // A hold begun under the previous camera must not go on under the new one; a new press is
    // needed.
    isMouseDown = false;
}

void InputManager::ResetInitValue() {
    touchStartPos = pl::Vec2(0);
    isMouseDown = false;
}

void InputManager::HandleGameStateChangeEvent(StateType type) {
    switch (type) {
        case StateType::JustCompetePutDown_1:
        case StateType::JustCompetePutDown:
        case StateType::Success:
        case StateType::Failed:
            if (AudioManager* audio = AudioManager::Instance()) audio->PlaySoundEffect_OPtion(false);
            // The identity rotation, w first, returns the lever to rest when the state change cuts
            // a drag short.
            if (currentOptionSelectTrans) currentOptionSelectTrans->SetLocalRotation(pl::Quat(1, 0, 0, 0));
            break;
        case StateType::ReviveState: currentOptionSelectTrans.Reset(); break;
        default: break;
    }
    // Stored for every state, including those the switch does nothing for, since Update and
    // OnPress branch on it.
    gameState = type;
}

void InputManager::Update() {
    if (gameState == StateType::Game || gameState == StateType::OptionFloor) {
        PointerStep();
    } else if (gameState == StateType::PutDown) {
        // A button pressed in OptionFloor has its release handled here, in PutDown, where
        // PointerStep no longer runs. The flag makes sure that the release belongs to a button
        // press and is reported once.
        if (isNeedUpButton && pl::Input::GetMouseButtonUp(0)) {
            if (_gameManager) _gameManager->OnReleaseBtn();
            isNeedUpButton = false;
        }
    }
}

void InputManager::PointerStep() {
    if (pl::Input::touchCount() > 1) return;
    const pl::Vec2 pos = pl::Input::mousePosition();
    if (pl::Input::GetMouseButtonDown(0)) OnPress(pos);
    if (pl::Input::GetMouseButtonUp(0)) OnRelease(pos);
    // Comes after press and release, so a new press is already steered in its own frame and a
    // released one is not moved again.
    if (pl::Input::GetMouseButton(0) && isMouseDown) OnHold(pos);
}

pl::Transform* InputManager::Cast(pl::Camera* camera, pl::Vec2 screen, int layer) const {
    pl::PhysicsSystem* physics = pl::PhysicsSystem::Current();
    if (!camera || !physics) return nullptr;
    // The mask has the single bit of the given layer set, so colliders on other layers neither
    // count nor block the ray.
    auto hit = physics->Raycast(camera->ScreenPointToRay(screen), kRayLength, 1u << layer);
    return hit ? hit->transform : nullptr;
}

void InputManager::OnPress(pl::Vec2 pos) {
    touchStartPos = pos;
    if (!_gameManager) return;
    if (gameState == StateType::Game) {
        if (pl::Transform* hit = Cast(cameraMain.Get(), pos, layer_sucker)) {
            moveTargetTrans.Reset(hit);
            isMouseDown = true;
            _gameManager->SetCurrentRopeAndSucker(true, hit, false);
        }
        return;
    }
    if (gameState == StateType::OptionFloor) {
        pl::Transform* hit = Cast(camera_option.Get(), pos, layer_optionFloor);
        if (!hit) {
            isMouseDown = false;
            return;
        }
        if (hit->gameObject().CompareTag(kButtonTag)) {
            _gameManager->OnClickBtn();
            currentOptionSelectTrans.Reset();
            // The button is not a drag: with isMouseDown false, OnHold and OnRelease leave it
            // alone, and isNeedUpButton carries its release instead.
            isMouseDown = false;
            isNeedUpButton = true;
            return;
        }
        currentOptionSelectTrans.Reset(hit);
        isMouseDown = true;
        _gameManager->SetCurrentOptionSelectState(true, hit);
    }
}

// Ends a drag in one of three ways: a lever springs back to rest, a rope end over a highlighted
// target is attached to it, and a rope end over none is let go. The last argument of
// SetCurrentRopeAndSucker is true only in the third case.
void InputManager::OnRelease(pl::Vec2 pos) {
    touchStartPos = pos;
    if (!isMouseDown) return;
    if (_gameManager) {
        if (pl::Transform* lever = currentOptionSelectTrans.Get()) {
            lever->SetLocalRotation(pl::Quat(1, 0, 0, 0));
            currentOptionSelectTrans.Reset();
            _gameManager->SetCurrentOptionSelectState(false, nullptr);
        } else if (pl::Transform* target = currentSuckerPosTrans.Get()) {
            _gameManager->AttachRopeSuckerToTargetPos(target);
            currentSuckerPosTrans.Reset();
            _gameManager->SetCurrentRopeAndSucker(false, moveTargetTrans.Get(), false);
            moveTargetTrans.Reset();
        } else {
            _gameManager->SetCurrentRopeAndSucker(false, moveTargetTrans.Get(), true);
            moveTargetTrans.Reset();
        }
    }
    isMouseDown = false;
}

// Angles from 180 up are first folded to negative ones, so both stops can be compared. With a
// limit of 40, 350 becomes -10 and is kept, 45 gives {40, 40}, and 315 becomes -45 and gives {-40,
// 320}.
InputManager::LeverAngle InputManager::ClampLever(float angle, float maxAngle) {
    if (angle >= kHalfTurn) angle -= kFullTurn;
    if (angle >= maxAngle) return {maxAngle, maxAngle};
    if (angle <= -maxAngle) return {-maxAngle, kFullTurn - maxAngle};
    return {angle, angle};
}

void InputManager::OnHold(pl::Vec2 pos) {
    if (!_gameManager) return;
    pl::Transform* lever = currentOptionSelectTrans.Get();
    if (!lever) {
        pl::Transform* end = moveTargetTrans.Get();
        if (!end) return;
        const pl::Vec2 steer = pos + SteerOffset();
        if (pl::PhysicsSystem* physics = pl::PhysicsSystem::Current(); physics && cameraMain) {
            const pl::Ray ray = cameraMain->ScreenPointToRay(steer);
            // When the ray misses the background, the rope end stays where it was.
            if (auto bg = physics->Raycast(ray, kRayLength, 1u << layer_bg)) end->SetPosition(bg->point);
            auto target = physics->Raycast(ray, kRayLength, 1u << layer_suckerPos);
            // The highlight follows the steering point, not the finger. Losing the target clears
            // its colour and the reference, so a release there attaches nothing.
            if (!target) {
                if (pl::Transform* lit = currentSuckerPosTrans.Get()) {
                    if (pl::Component* tip = lit->gameObject().GetComponentByName("SuckerPos"))
                        tip->InvokeMethod("ChangeTipColor", false);
                    currentSuckerPosTrans.Reset();
                }
            } else if (!currentSuckerPosTrans && target->transform) {
                currentSuckerPosTrans.Reset(target->transform);
                if (pl::Component* tip = target->transform->gameObject().GetComponentByName("SuckerPos"))
                    tip->InvokeMethod("ChangeTipColor", true);
            }
        }
        touchStartPos = steer;
        return;
    }

    const pl::Vec3 e = lever->localEulerAngles();
    // The movement since the last frame, not since the press; it is added to the lever's present
    // angle.
    const pl::Vec2 d = pos - touchStartPos;
    // The factor is -0.3 degrees per pixel: dragging up 50 pixels from rest gives a pitch of -15,
    // reported below as 15 / 40 = 0.375. ClampLever also accepts that pitch if it is read back as
    // 345.
    const LeverAngle pitch = ClampLever(e.x + d.y * screenOffsetToAnglePara, maxRotateAngle);
    if (isKuangziJiaZi || isPlane) {
        // Subtracted, so a drag of 50 pixels to the right adds 15 degrees of roll.
        const LeverAngle roll = ClampLever(e.z - d.x * screenOffsetToAnglePara, maxRotateAngle);
        // Both values lie between -1 and 1, because the signed angles are clamped to the same
        // limit they are divided by.
        _gameManager->CalculateOptionRopeChangePara_Kunagzi_JiaZi_DiaoCar(roll.signedAngle / maxRotateAngle,
                                                                          -pitch.signedAngle / maxRotateAngle);
        lever->SetLocalEulerAngles({pitch.angleToSet, 0, roll.angleToSet});
    } else {
        _gameManager->CalculateOptionRopeChangePara(-pitch.signedAngle / maxRotateAngle);
        lever->SetLocalEulerAngles({pitch.angleToSet, 0, 0});
    }
    touchStartPos = pos;
}

}  // namespace plumbline
