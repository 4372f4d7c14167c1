/*
 * Keeps the list of enabled cameras and turns a camera component into the RenderCamera that does
 * the projection maths. The point and ray conversions each take a fresh copy through
 * ToRenderCamera, so they follow the transform and fields as they are at the call. They flip y on
 * the way in or out, because the two sides count it from opposite edges.
 */
#include "render/Camera.h"

#include "render/EnabledList.h"
#include "render/Screen.h"
#include "scene/GameObject.h"
#include "scene/Reflect.h"

namespace pl {

namespace {
// Component-level screen points are y up; RenderCamera's pixels are y down.
Vec2 FlipY(const Vec2& p) { return {p.x, static_cast<float>(Screen::height()) - p.y}; }
}  // namespace

// Covers a camera destroyed while still enabled, which would otherwise leave a dangling pointer in
// the list.
Camera::~Camera() { EnabledList<Camera>::Remove(this); }

void Camera::Describe(Reflect& r) {
    r.Field("fieldOfView", fieldOfView, FieldRange{0, 180, true});
    r.Field("nearClipPlane", nearClipPlane, FieldRange::Above(0));
    r.Field("farClipPlane", farClipPlane);
    r.Field("lensShift", lensShift);
    r.Field("depth", depth);
    r.Field("clearFlags", clearFlags);
    r.Field("backgroundColor", backgroundColor);
    r.Field("cullingMask", cullingMask);
    r.Field("rect", rect);
    r.Field("shadows", shadows);
}

void Camera::OnEnable() { EnabledList<Camera>::Add(this); }
void Camera::OnDisable() { EnabledList<Camera>::Remove(this); }

const std::vector<Camera*>& Camera::allCameras() { return EnabledList<Camera>::All(); }

// The first tagged camera in list order wins. The result is null when no enabled camera has the
// tag, so callers must check it.
Camera* Camera::main() {
    for (Camera* c : allCameras())
        if (c->gameObject().CompareTag(kMainCameraTag)) return c;
    return nullptr;
}

RenderCamera Camera::ToRenderCamera() const {
    RenderCamera rc;
    rc.position = transform().position();
    rc.rotation = transform().rotation();
    rc.fieldOfView = fieldOfView;
    rc.nearClip = nearClipPlane;
    rc.farClip = farClipPlane;
    rc.lensShift = lensShift;
    rc.depth = depth;
    rc.clearFlags = clearFlags;
    rc.backgroundColor = backgroundColor;
    rc.viewport = {rect.x, rect.y, rect.z, rect.w};
    rc.cullingMask = cullingMask.bits;
    rc.shadows = shadows;
    return rc;
}

// On a screen 960 high, y = 100 from the bottom is passed on as 860 from the top.
Ray Camera::ScreenPointToRay(const Vec2& p) const {
    return ToRenderCamera().ScreenPointToRay(FlipY(p), Screen::width(), Screen::height());
}

Vec3 Camera::WorldToScreenPoint(const Vec3& world) const {
    const Vec3 s = ToRenderCamera().WorldToScreenPoint(world, Screen::width(), Screen::height());
    return {s.x, static_cast<float>(Screen::height()) - s.y, s.z};
}

Vec3 Camera::ScreenToWorldPoint(const Vec3& p) const {
    const RenderCamera rc = ToRenderCamera();
    const Ray ray = rc.ScreenPointToRay(FlipY(Vec2(p)), Screen::width(), Screen::height());
    // Along the ray from the eye until the point lies p.z in front of it.
    const float along = glm::dot(ray.direction, rc.Forward());
    // p.z is a depth along the view direction, not a distance along the ray, so it is divided by
    // the depth gained per unit of ray: with along = 0.8 and p.z = 4 the point lies 5 units out.
    // The threshold avoids dividing by almost nothing when the ray runs square to the view.
    return rc.position + ray.direction * (along > 1e-6f ? p.z / along : p.z);
}

}  // namespace pl
