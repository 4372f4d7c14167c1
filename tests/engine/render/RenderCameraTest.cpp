#include <gtest/gtest.h>

#include <cmath>

#include "render/RenderCamera.h"

namespace pl {
namespace {

constexpr int kW = 540, kH = 960;

void ExpectVecNear(const Vec3& a, const Vec3& b, float eps) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

RenderCamera Tilted() {
    RenderCamera cam;
    cam.position = {1.f, 4.f, -6.f};
    cam.rotation = EulerToQuat({25.f, 15.f, 0.f});
    return cam;
}

TEST(RenderCamera, CentrePixelRayRunsAlongForwardFromTheNearPlane) {
    const RenderCamera cam = Tilted();
    const Ray ray = cam.ScreenPointToRay({kW / 2.f, kH / 2.f}, kW, kH);
    ExpectVecNear(ray.direction, cam.Forward(), 1e-4f);
    ExpectVecNear(ray.origin, cam.position + cam.Forward() * cam.nearClip, 1e-3f);
}

TEST(RenderCamera, EdgePixelsAreHalfTheFieldOfViewAwayAndYRunsDown) {
    RenderCamera cam;  // at the origin looking along +z
    cam.fieldOfView = 60.f;
    const Ray top = cam.ScreenPointToRay({kW / 2.f, 0.f}, kW, kH);
    const Ray bottom = cam.ScreenPointToRay({kW / 2.f, static_cast<float>(kH)}, kW, kH);
    // Pixel row 0 is the top of the screen: the ray tilts up by half the vertical field of view.
    EXPECT_NEAR(glm::degrees(std::atan2(top.direction.y, top.direction.z)), 30.f, 1e-3f);
    EXPECT_NEAR(glm::degrees(std::atan2(bottom.direction.y, bottom.direction.z)), -30.f, 1e-3f);
    // The horizontal half angle follows from the aspect: tan(h) = tan(30) * 540 / 960.
    const Ray right = cam.ScreenPointToRay({static_cast<float>(kW), kH / 2.f}, kW, kH);
    EXPECT_NEAR(right.direction.x / right.direction.z, std::tan(glm::radians(30.f)) * kW / kH, 1e-4f);
    EXPECT_GT(right.direction.x, 0.f);
}

TEST(RenderCamera, WorldToScreenInvertsScreenPointToRay) {
    const RenderCamera cam = Tilted();
    for (Vec2 px : {Vec2(10.f, 20.f), Vec2(270.f, 480.f), Vec2(530.f, 950.f), Vec2(100.f, 800.f)}) {
        const Ray ray = cam.ScreenPointToRay(px, kW, kH);
        const Vec3 back = cam.WorldToScreenPoint(ray.At(7.5f), kW, kH);
        EXPECT_NEAR(back.x, px.x, 1e-2f);
        EXPECT_NEAR(back.y, px.y, 1e-2f);
        EXPECT_GT(back.z, 0.f);
    }
}

// A shifted lens moves the image without turning the camera: a point on the axis lands a
// quarter of the screen off centre for a shift of 0.5, and picking follows the drawn image.
TEST(RenderCamera, LensShiftMovesTheImageAndThePickingAlike) {
    RenderCamera cam = Tilted();
    const Vec3 onAxis = cam.position + cam.Forward() * 9.f;
    cam.lensShift = {0.5f, -0.25f};
    const Vec3 s = cam.WorldToScreenPoint(onAxis, kW, kH);
    EXPECT_NEAR(s.x, kW * 0.75f, 1e-2f);
    EXPECT_NEAR(s.y, kH * (0.5f + 0.125f), 1e-2f) << "y runs down: a negative shift moves the image down";
    EXPECT_NEAR(s.z, 9.f, 1e-3f);
    for (Vec2 px : {Vec2(10.f, 20.f), Vec2(400.f, 700.f)}) {
        const Vec3 back = cam.WorldToScreenPoint(cam.ScreenPointToRay(px, kW, kH).At(6.f), kW, kH);
        EXPECT_NEAR(back.x, px.x, 1e-2f);
        EXPECT_NEAR(back.y, px.y, 1e-2f);
    }
}

TEST(RenderCamera, ViewportRectMapsPixelsIntoItsOwnArea) {
    RenderCamera cam;
    cam.viewport = {0.5f, 0.5f, 0.5f, 0.5f};  // top-right quarter (origin bottom-left)
    const PixelRect vp = cam.PixelViewport(kW, kH);
    EXPECT_EQ(vp.x, 270);
    EXPECT_EQ(vp.y, 480);
    EXPECT_EQ(vp.width, 270);
    EXPECT_EQ(vp.height, 480);
    // The quarter's centre in y-down pixels is (405, 240): the ray there looks straight ahead.
    ExpectVecNear(cam.ScreenPointToRay({405.f, 240.f}, kW, kH).direction, {0.f, 0.f, 1.f}, 1e-4f);
    const Vec3 p = cam.WorldToScreenPoint({0.f, 0.f, 5.f}, kW, kH);
    EXPECT_NEAR(p.x, 405.f, 1e-3f);
    EXPECT_NEAR(p.y, 240.f, 1e-3f);
}

TEST(RenderCamera, LookRotationPointsForwardAndKeepsUpUp) {
    const Vec3 dir = glm::normalize(Vec3(1.f, -0.5f, 2.f));
    const Quat q = LookRotation(dir);
    ExpectVecNear(q * Vec3(0.f, 0.f, 1.f), dir, 1e-5f);
    EXPECT_NEAR((q * Vec3(1.f, 0.f, 0.f)).y, 0.f, 1e-5f);  // no roll
    EXPECT_GT((q * Vec3(0.f, 1.f, 0.f)).y, 0.f);
    // Straight down still gives a valid rotation.
    ExpectVecNear(LookRotation({0.f, -1.f, 0.f}) * Vec3(0.f, 0.f, 1.f), {0.f, -1.f, 0.f}, 1e-5f);
}

TEST(RenderCamera, CullingMaskSelectsLayers) {
    RenderCamera cam;
    cam.cullingMask = (1u << 5) | 1u;
    EXPECT_TRUE(cam.DrawsLayer(0));
    EXPECT_TRUE(cam.DrawsLayer(5));
    EXPECT_FALSE(cam.DrawsLayer(4));
    EXPECT_FALSE(cam.DrawsLayer(32));
    EXPECT_FALSE(cam.DrawsLayer(-1));
}

}  // namespace
}  // namespace pl
