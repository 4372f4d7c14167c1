#pragma once
// A camera on an object: it looks along the object's forward (+z). Cameras draw in increasing
// depth; each draws only the layers of its culling mask into its viewport rect. The enabled
// camera on an object tagged "MainCamera" is Camera::main().
//
// Screen points here are pixels of the drawable with the origin at the bottom-left and y up,
// like pointer positions.
#include <vector>

#include "render/RenderCamera.h"
#include "render/RenderFields.h"
#include "scene/Component.h"

namespace pl {

class Camera : public Component {
    PL_COMPONENT(Camera)
public:
    static constexpr const char* kMainCameraTag = "MainCamera";

    ~Camera() override;

    float fieldOfView = RenderCamera::kDefaultFieldOfView;  // vertical, degrees
    float nearClipPlane = RenderCamera::kDefaultNear;
    float farClipPlane = RenderCamera::kDefaultFar;
    Vec2 lensShift{0.f};  // image offset in normalised device units (see RenderCamera)
    float depth = 0.f;
    ClearFlags clearFlags = ClearFlags::SolidColor;
    Color backgroundColor = RenderCamera().backgroundColor;
    LayerMask cullingMask;
    Vec4 rect{0.f, 0.f, 1.f, 1.f};  // normalised viewport x, y (from bottom-left), width, height
    bool shadows = true;

    void Describe(Reflect& r) override;
    void OnEnable() override;
    void OnDisable() override;

    // The first enabled camera tagged "MainCamera", or nullptr.
    static Camera* main();
    // Enabled cameras on active objects, in the order they were enabled.
    static const std::vector<Camera*>& allCameras();

    // The renderer's view of this camera at the object's current pose.
    RenderCamera ToRenderCamera() const;
    // The ray from the camera through a screen point (bottom-left origin), starting on the
    // near plane.
    Ray ScreenPointToRay(const Vec2& screenPoint) const;
    // Screen position (bottom-left origin) of a world point; z is its distance in front of the
    // camera.
    Vec3 WorldToScreenPoint(const Vec3& world) const;
    // The world point under a screen point (bottom-left origin) at z units in front of the
    // camera.
    Vec3 ScreenToWorldPoint(const Vec3& screenPoint) const;
};

}  // namespace pl
