/*
 * Draws the drag guide after the frame's updates: it takes the dragged end from InputManager,
 * projects it through the main camera and stretches a UI line from the pointer to it. The points
 * and the target state are stored for the accessors and keep their last values while the guide is
 * hidden.
 */
#include "level/components/DragGuide.h"

#include <cmath>

#include <glm/gtc/constants.hpp>

#include "input/Input.h"
#include "level/LevelTypes.h"
#include "level/components/InputManager.h"
#include "render/Camera.h"
#include "scene/GameObject.h"
#include "scene/Reflect.h"
#include "ui/RectTransform.h"
#include "ui/UiImage.h"

namespace plumbline {

void DragGuide::Describe(pl::Reflect& r) {
    r.Field("line", line);
    r.Field("fingerDot", fingerDot);
    r.Field("lineWidth", lineWidth);
    r.Field("color_free", color_free);
    r.Field("color_onTarget", color_onTarget);
}

// shown_ starts true so that this call gets past the equality test in Show and really deactivates
// both objects.
void DragGuide::Start() { Show(false); }

void DragGuide::Show(bool on) {
    if (shown_ == on) return;
    shown_ = on;
    if (pl::Transform* l = line.Get()) l->gameObject().SetActive(on);
    if (pl::Transform* d = fingerDot.Get()) d->gameObject().SetActive(on);
}

void DragGuide::LateUpdate() {
    InputManager* input = InputManager::Instance();
    pl::Transform* dragged = input ? input->draggedEnd() : nullptr;
    pl::Camera* camera = pl::Camera::main();
    // dragged is null whenever input is, so testing dragged first also guards the input->state()
    // call.
    const bool dragging = dragged && camera && input->state() == StateType::Game && pl::Input::GetMouseButton(0);
    const pl::Vec3 endScreen = dragging ? camera->WorldToScreenPoint(dragged->position()) : pl::Vec3(0.f);
    // An end behind the camera has no place on screen.
    if (!dragging || endScreen.z <= 0.f) {
        Show(false);
        return;
    }
    finger_ = pl::Input::mousePosition();
    end_ = pl::Vec2(endScreen.x, endScreen.y);
    Show(true);
    onTarget_ = input->highlightedTarget() != nullptr;
    const pl::Color& tint = onTarget_ ? color_onTarget : color_free;
    for (pl::Transform* t : {line.Get(), fingerDot.Get()})
        if (auto* image = t ? t->gameObject().GetComponent<pl::UiImage>() : nullptr) image->color = tint;

    // Only x and y follow the pointer; the element keeps its own depth.
    if (pl::Transform* d = fingerDot.Get()) d->SetPosition(pl::Vec3(finger_, d->position().z));
    pl::Transform* l = line.Get();
    if (!l) return;
    // The line's pivot sits at the finger and its local up points at the end; its height is
    // the distance in its parent's units (the canvas scales screen pixels).
    const pl::Vec2 d = end_ - finger_;
    const float pixels = glm::length(d);
    const pl::Transform* parent = l->parent();
    // Dividing by the parent's scale undoes the canvas scaling: 300 pixels under a scale of 0.5
    // need a height of 600. A scale of zero or less falls back to the plain pixel length.
    const float scale = parent ? parent->lossyScale().y : 1.f;
    l->SetPosition(pl::Vec3(finger_, l->position().z));
    // atan2(x, y) measures clockwise from up, while a positive z turn is counterclockwise, hence
    // the minus: an end straight to the right gives -90 degrees.
    l->SetEulerAngles(pl::Vec3(0.f, 0.f, -std::atan2(d.x, d.y) * 180.f / glm::pi<float>()));
    if (auto* rt = l->gameObject().GetComponent<pl::RectTransform>())
        rt->SetSize(pl::Vec2(lineWidth, scale > 0.f ? pixels / scale : pixels));
}

}  // namespace plumbline
