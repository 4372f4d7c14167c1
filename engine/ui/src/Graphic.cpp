#include "ui/Graphic.h"

#include <cmath>

#include "scene/Reflect.h"
#include "ui/RectTransform.h"

namespace pl {

namespace {
// Below this the element is collapsed (scaled to zero to hide it): nothing to draw or hit.
constexpr float kMinAreaScale = 1e-8f;
}  // namespace

RectTransform& Graphic::rectTransform() { return RectTransform::Of(gameObject()); }

void Graphic::Awake() { rectTransform(); }

void Graphic::Describe(Reflect& r) {
    r.Field("color", color);
    r.Field("raycastTarget", raycastTarget);
}

Color Graphic::DrawColor(const GraphicContext& ctx) const {
    return {color.r * stateTint_.r, color.g * stateTint_.g, color.b * stateTint_.b,
            color.a * stateTint_.a * ctx.alpha};
}

bool Graphic::ScreenMatrix(Mat4& out) const {
    out = transform().localToWorldMatrix();
    const float area = out[0][0] * out[1][1] - out[0][1] * out[1][0];
    return std::fabs(area) > kMinAreaScale;
}

bool Graphic::ContainsScreenPoint(Vec2 p) {
    Mat4 m;
    if (!ScreenMatrix(m)) return false;
    // The element's plane is z = 0 in its local space; UI rotations are about z, so inverting
    // the 2D part is enough.
    const float a = m[0][0], b = m[1][0], c = m[0][1], d = m[1][1];
    const float det = a * d - b * c;
    const Vec2 q = p - Vec2(m[3]);
    const Vec2 local{(d * q.x - b * q.y) / det, (-c * q.x + a * q.y) / det};
    return rectTransform().rect().Contains(local);
}

}  // namespace pl
