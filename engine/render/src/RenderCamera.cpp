/*
 * Turns a camera's pose, lens and normalised viewport into matrices, a pixel rectangle, picking
 * rays and screen points. PixelViewport measures y up from the bottom, as GL does, while the
 * pixels taken and returned by the screen conversions have y down, so both flip it with sh. Both
 * also share ViewProjection, which takes its aspect from the rounded pixel viewport.
 */
#include "render/RenderCamera.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

namespace pl {

Mat4 RenderCamera::ViewMatrix() const {
    // Inverse of the camera's pose, then z flipped so forward (+z) becomes GL's -z.
    const Mat4 pose = glm::translate(Mat4(1.f), position) * glm::mat4_cast(rotation);
    return glm::scale(Mat4(1.f), Vec3(1.f, 1.f, -1.f)) * glm::inverse(pose);
}

Mat4 RenderCamera::ProjectionMatrix(float aspect) const {
    Mat4 p = glm::perspective(glm::radians(fieldOfView), aspect > 0.f ? aspect : 1.f, nearClip, farClip);
    // clip.xy += shift * clip.w, and clip.w is the view-space depth -z.
    p[2][0] -= lensShift.x;
    // The shift is in device coordinates, which span 2 units: 0.5 moves the picture up by a
    // quarter of the viewport's height.
    p[2][1] -= lensShift.y;
    return p;
}

PixelRect RenderCamera::PixelViewport(int sw, int sh) const {
    const float x0 = std::clamp(viewport.x, 0.f, 1.f), y0 = std::clamp(viewport.y, 0.f, 1.f);
    const float x1 = std::clamp(viewport.x + viewport.width, 0.f, 1.f);
    const float y1 = std::clamp(viewport.y + viewport.height, 0.f, 1.f);
    PixelRect r;
    r.x = static_cast<int>(std::lround(x0 * sw));
    r.y = static_cast<int>(std::lround(y0 * sh));
    // Edges are rounded, not sizes, so adjoining viewports meet without a gap: at sw = 101, two
    // halves become 0 to 51 and 51 to 101.
    r.width = std::max(0, static_cast<int>(std::lround(x1 * sw)) - r.x);
    r.height = std::max(0, static_cast<int>(std::lround(y1 * sh)) - r.y);
    return r;
}

Mat4 RenderCamera::ViewProjection(int sw, int sh) const {
    const PixelRect vp = PixelViewport(sw, sh);
    const float aspect = vp.height > 0 ? static_cast<float>(vp.width) / vp.height : 1.f;
    return ProjectionMatrix(aspect) * ViewMatrix();
}

Ray RenderCamera::ScreenPointToRay(const Vec2& pixel, int sw, int sh) const {
    const PixelRect vp = PixelViewport(sw, sh);
    // An empty viewport would divide by zero below, so the ray simply looks straight ahead.
    if (vp.width <= 0 || vp.height <= 0) return {position, Forward()};
    // Pixel (y down) to normalised device coordinates within the viewport.
    const float glY = static_cast<float>(sh) - pixel.y;
    const float ndcX = 2.f * (pixel.x - vp.x) / vp.width - 1.f;
    const float ndcY = 2.f * (glY - vp.y) / vp.height - 1.f;
    const Mat4 inv = glm::inverse(ViewProjection(sw, sh));
    Vec4 nearP = inv * Vec4(ndcX, ndcY, -1.f, 1.f);
    Vec4 farP = inv * Vec4(ndcX, ndcY, 1.f, 1.f);
    // The divide by w undoes the perspective; the ray therefore starts on the near plane, not at
    // the camera's position.
    const Vec3 n = Vec3(nearP) / nearP.w, f = Vec3(farP) / farP.w;
    return {n, glm::normalize(f - n)};
}

Vec3 RenderCamera::WorldToScreenPoint(const Vec3& world, int sw, int sh) const {
    const PixelRect vp = PixelViewport(sw, sh);
    const Vec4 clip = ViewProjection(sw, sh) * Vec4(world, 1.f);
    // Clip w is zero for points level with the camera. Its sign is kept, so a point behind the
    // camera lands mirrored and is told apart by the negative z returned.
    const float w = std::fabs(clip.w) > 1e-12f ? clip.w : 1e-12f;
    const float ndcX = clip.x / w, ndcY = clip.y / w;
    const float glX = vp.x + (ndcX + 1.f) * 0.5f * vp.width;
    const float glY = vp.y + (ndcY + 1.f) * 0.5f * vp.height;
    return {glX, static_cast<float>(sh) - glY, glm::dot(world - position, Forward())};
}

// Builds the rotation that takes +z to forward and +y as near to up as it can. The forward vector
// must not be zero, as it is normalised.
Quat LookRotation(const Vec3& forward, const Vec3& up) {
    const Vec3 f = glm::normalize(forward);
    Vec3 r = glm::cross(up, f);
    // An up parallel to forward gives no right axis, so world y stands in, or world x when forward
    // is itself nearly vertical.
    if (glm::dot(r, r) < 1e-12f) r = glm::cross(std::fabs(f.y) < 0.9f ? Vec3(0.f, 1.f, 0.f) : Vec3(1.f, 0.f, 0.f), f);
    r = glm::normalize(r);
    const Vec3 u = glm::cross(f, r);
    return glm::normalize(glm::quat_cast(glm::mat3(r, u, f)));
}

}  // namespace pl
