/*
 * Drives the camera's yaw from three sources that share isNeedRotate: the idle sway in Update, the
 * drag in DragFrame and the turn in TarCameraTrans. A press or a turn clears the flag, and a timed
 * routine sets it again. The routines are started, stopped and queried by name, so the strings
 * must match wherever they are used. Start points trans_camera at the main camera when there is
 * one, replacing a reference set in the scene.
 */
#include "home/HomeManager.h"

#include <algorithm>
#include <cmath>

#include "input/Input.h"
#include "physics/PhysicsSystem.h"
#include "render/Camera.h"
#include "scene/GameObject.h"
#include "scene/Reflect.h"
#include "scene/Transform.h"
#include "time/Time.h"
#include "tween/Tweens.h"
#include "ui/EventSystem.h"

namespace plumbline {

namespace {

pl::Vec3 EulerOf(const pl::Transform& t) { return t.localEulerAngles(); }

void SetYaw(pl::Transform& t, float yaw) {
    const pl::Vec3 e = EulerOf(t);
    t.SetLocalEulerAngles({e.x, yaw, e.z});
}

}  // namespace

void HomeManager::Describe(pl::Reflect& r) {
    r.Field("trans_camera", trans_camera);
    r.Field("rotateSpeed", rotateSpeed);
    r.Field("y_min", y_min);
    r.Field("y_max", y_max);
    r.Field("trans_pos_1", trans_pos_1);
    r.Field("screenParaSpeed", screenParaSpeed);
    r.Field("houseLayer", houseLayer);
    r.Method("OnPointerDown", &HomeManager::OnPointerDown);
    r.Method("OnPointerUp", &HomeManager::OnPointerUp);
}

void HomeManager::Start() {
    if (pl::Camera* cam = pl::Camera::main()) trans_camera.Reset(&cam->transform());
    isNeedRotate = false;
    StartRoutine("WaitEntrance", WaitEntrance());
}

// Neither tween is awaited: the flight begins at 1 s and the sway at 2 s, just as the flight is
// due to end.
pl::Routine HomeManager::WaitEntrance() {
    co_await pl::Wait(kEntranceWait);
    if (trans_camera && trans_pos_1) {
        pl::Tweens::Move(*trans_camera, trans_pos_1->position(), kEntranceFlight);
        pl::Tweens::Rotate(*trans_camera, trans_pos_1->eulerAngles(), kEntranceFlight);
    }
    co_await pl::Wait(kEntranceSwayWait);
    // A drag or a turn that began during the entrance keeps the camera still.
    if (!isNeedCheckInput && !IsRoutineRunning("WaitResetRotate")) isNeedRotate = true;
}

// Wrapping lets the yaw be compared with signed limits: 350 degrees reads as -10.
float HomeManager::CameraYaw() const { return trans_camera ? pl::WrapAngle180(EulerOf(*trans_camera).y) : 0.f; }

void HomeManager::TurnCameraBy(float degrees) {
    if (trans_camera) SetYaw(*trans_camera, CameraYaw() + degrees);
}

void HomeManager::Update() {
    if (isNeedRotate && trans_camera) {
        TurnCameraBy(rotateSpeed * static_cast<float>(rotateSign) * pl::Time::deltaTime());
        const float yaw = CameraYaw();
        // The direction flips only once a limit is passed. At 30 degrees per second a 0.02 s frame
        // adds 0.6, so 19.8 becomes 20.4 and the next step goes back. A yaw that a turn left
        // outside the range returns the same way.
        if (yaw > y_max) rotateSign = -1;
        if (yaw < y_min) rotateSign = 1;
    }
    // This comes before DragFrame, which records touchStartPos in the frame of the press; in the
    // other order the first drag step would be measured from an old position.
    if (pl::Input::GetMouseButtonDown(0) && pl::Input::touchCount() <= 1 && PressHitsHouse(pl::Input::mousePosition()))
        OnPointerDown();
    if (isNeedCheckInput) DragFrame();
}

void HomeManager::DragFrame() {
    if (pl::Input::touchCount() > 1) return;
    const pl::Vec2 pos = pl::Input::mousePosition();
    if (pl::Input::GetMouseButtonDown(0)) {
        touchStartPos = pos;
        isMouseDown = true;
        return;
    }
    if (pl::Input::GetMouseButtonUp(0)) {
        touchStartPos = pos;
        OnPointerUp();
        return;
    }
    if (!isMouseDown || !trans_camera) return;
    // The step is the movement since the last handled frame: 50 pixels at 0.1 give 5 degrees, so
    // 12 becomes 17 while 18 stops at 20. std::clamp needs y_min to be no greater than y_max.
    const float yaw = CameraYaw() + screenParaSpeed * (pos.x - touchStartPos.x);
    SetYaw(*trans_camera, std::clamp(yaw, y_min, y_max));
    touchStartPos = pos;
}

bool HomeManager::PressHitsHouse(pl::Vec2 screen) const {
    if (pl::EventSystem* events = pl::EventSystem::Current(); events && events->IsPointerOverUI()) return false;
    pl::PhysicsSystem* physics = pl::PhysicsSystem::Current();
    pl::Camera* camera = pl::Camera::main();
    if (!physics || !camera) return false;
    // Layer 10 gives the mask 1024. The collider must also belong to this object's hierarchy.
    auto hit = physics->Raycast(camera->ScreenPointToRay(screen), kRayLength, 1u << houseLayer);
    return hit && hit->transform && hit->transform->IsChildOf(&transform());
}

void HomeManager::OnPointerDown() {
    isMouseDown = true;
    isNeedCheckInput = true;
    isNeedRotate = false;
    // A resume still pending from the previous release would otherwise start the sway during this
    // drag.
    StopRoutine("WaitSetValueRoate");
}

void HomeManager::OnPointerUp() {
    isMouseDown = false;
    isNeedCheckInput = false;
    StopRoutine("WaitSetValueRoate");
    StartRoutine("WaitSetValueRoate", WaitSetValueRoate());
}

pl::Routine HomeManager::WaitSetValueRoate() {
    co_await pl::Wait(kResumeAfterDrag);
    isNeedRotate = true;
}

void HomeManager::TarCameraTrans(pl::Transform* target) {
    if (!target || !trans_camera) return;
    const pl::Vec3 f = trans_camera->forward();
    const pl::Vec3 v = target->position() - trans_camera->position();
    if (glm::length(v) <= 0.f) return;
    // Rounding can push the dot product just past 1, where acos returns NaN.
    const float cosA = std::clamp(glm::dot(glm::normalize(f), glm::normalize(v)), -1.f, 1.f);
    const float a = glm::degrees(std::acos(cosA));
    // The sign of the cross product's y picks the side: forward (0,0,1) and offset (1,0,1) give y
    // = 1, so the yaw grows by 45 degrees.
    const float s = glm::cross(f, v).y >= 0.f ? 1.f : -1.f;
    pl::Transform* cam = trans_camera.Get();
    pl::Tweens::BlendableBy(
        *cam, [this] { return CameraYaw(); }, [this](float y) { TurnCameraBy(y - CameraYaw()); }, s * a, kTurnTime);
    StopRoutine("WaitResetRotate");
    StartRoutine("WaitResetRotate", WaitResetRotate());
}

pl::Routine HomeManager::WaitResetRotate() {
    isNeedRotate = false;
    // The wait runs alongside the turn, so after 0.6 s of turning about 2.6 s of stillness remain.
    co_await pl::Wait(kResumeAfterTurn);
    isNeedRotate = true;
}

}  // namespace plumbline
