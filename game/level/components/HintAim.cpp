#include "level/components/HintAim.h"

#include "level/components/DirectorControl.h"
#include "level/components/InputManager.h"
#include "render/Camera.h"
#include "scene/GameObject.h"
#include "scene/Reflect.h"

namespace plumbline {

void HintAim::Describe(pl::Reflect& r) {
    r.Field("hand", hand);
    r.Field("from", from);
    r.Field("to", to);
}

void HintAim::LateUpdate() {
    pl::Transform* h = hand.Get();
    if (!h || !h->gameObject().activeInHierarchy() || !from || !to) return;
    auto* control = h->gameObject().GetComponent<DirectorControl>();
    pl::Camera* camera = pl::Camera::main();
    const InputManager* input = InputManager::Instance();
    if (!control || !control->point1 || !control->point2 || !camera || !input) return;
    const pl::Vec3 start = camera->WorldToScreenPoint(from->position());
    const pl::Vec3 end = camera->WorldToScreenPoint(to->position());
    // Behind the camera a point has no place on screen; the hand keeps its last path.
    if (start.z <= 0.f || end.z <= 0.f) return;
    // UI objects are placed in screen pixels, as the drag guide places its finger dot.
    const pl::Vec2 release = pl::Vec2(end) - input->SteerOffset();
    control->point1->SetPosition(pl::Vec3(start.x, start.y, control->point1->position().z));
    control->point2->SetPosition(pl::Vec3(release, control->point2->position().z));
}

}  // namespace plumbline
