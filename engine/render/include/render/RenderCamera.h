#pragma once
// A perspective camera as the renderer sees it. World axes: x right, y up, z forward; a camera
// with no rotation looks along +z. Pixel coordinates are y down from the top-left corner of the
// screen (as mouse and touch events give them); the viewport rect is normalised with its origin
// at the bottom-left.
#include <cstdint>

#include "base/MathUtil.h"
#include "render/Ray.h"

namespace pl {

enum class ClearFlags {
    SolidColor,  // clear colour and depth
    DepthOnly,   // keep the colour (draw over the cameras before), clear depth
    Nothing,     // clear nothing
};

struct ViewportRect {
    float x = 0.f, y = 0.f, width = 1.f, height = 1.f;
};

// A pixel rectangle, origin bottom-left as GL wants it.
struct PixelRect {
    int x = 0, y = 0, width = 0, height = 0;
};

class RenderCamera {
public:
    static constexpr float kDefaultFieldOfView = 60.f;
    static constexpr float kDefaultNear = 0.3f;
    static constexpr float kDefaultFar = 1000.f;

    Vec3 position{0.f};
    Quat rotation{1.f, 0.f, 0.f, 0.f};
    float fieldOfView = kDefaultFieldOfView;  // vertical, degrees
    float nearClip = kDefaultNear;
    float farClip = kDefaultFar;
    // Off-centre projection: the image moves by this much in normalised device units (1 = half
    // the viewport), as a shifted lens would move it, without turning the camera.
    Vec2 lensShift{0.f};
    float depth = 0.f;  // cameras draw in increasing depth order
    ClearFlags clearFlags = ClearFlags::SolidColor;
    Color backgroundColor{0.19f, 0.3f, 0.47f, 1.f};
    ViewportRect viewport;
    uint32_t cullingMask = 0xFFFFFFFFu;  // bit n set: draws layer n
    bool shadows = true;                 // renders the light's shadow map for what it sees

    Vec3 Forward() const { return rotation * Vec3(0.f, 0.f, 1.f); }
    Vec3 Up() const { return rotation * Vec3(0.f, 1.f, 0.f); }
    Vec3 Right() const { return rotation * Vec3(1.f, 0.f, 0.f); }
    bool DrawsLayer(int layer) const { return layer >= 0 && layer < 32 && (cullingMask >> layer) & 1u; }

    // World to view space (GL convention: looking down -z).
    Mat4 ViewMatrix() const;
    Mat4 ProjectionMatrix(float aspect) const;
    // The camera's viewport in pixels on a screen of the given size.
    PixelRect PixelViewport(int screenWidth, int screenHeight) const;
    Mat4 ViewProjection(int screenWidth, int screenHeight) const;

    // The ray from the camera through a pixel (y down from the top-left); it starts on the near
    // plane.
    Ray ScreenPointToRay(const Vec2& pixel, int screenWidth, int screenHeight) const;
    // Pixel position (y down) of a world point, z = distance in front of the camera.
    Vec3 WorldToScreenPoint(const Vec3& world, int screenWidth, int screenHeight) const;
};

// The rotation that turns +z onto `forward` with +y as close to `up` as it can be.
Quat LookRotation(const Vec3& forward, const Vec3& up = Vec3(0.f, 1.f, 0.f));

}  // namespace pl
