#include "render/SpriteFill.h"

#include <cmath>

namespace pl {

namespace {

constexpr float kQuarterTurn = 90.f;
constexpr float kFullTurn = 360.f;
// The sweep's starting direction for radial origins 0..3 (bottom, right, top, left), degrees
// counter-clockwise from +x.
constexpr float kRadialStart[4] = {270.f, 0.f, 90.f, 180.f};

void Quad(std::vector<FillVertex>& out, const Rect& r, Vec2 f0, Vec2 f1) {
    auto v = [&](float fx, float fy) { return FillVertex{{r.x + r.width * fx, r.y + r.height * fy}, {fx, fy}}; };
    const FillVertex a = v(f0.x, f0.y), b = v(f1.x, f0.y), c = v(f1.x, f1.y), d = v(f0.x, f1.y);
    out.insert(out.end(), {a, b, c, a, c, d});
}

// Where the ray from the centre at `deg` meets the edge of the unit square, as a 0..1 fraction.
Vec2 EdgePoint(float deg) {
    const float a = glm::radians(deg);
    const Vec2 d{std::cos(a), std::sin(a)};
    const float m = std::max(std::fabs(d.x), std::fabs(d.y));
    return Vec2(0.5f) + 0.5f * d / m;
}

}  // namespace

std::vector<FillVertex> SpriteFill::Build(const Rect& r, const FillSettings& fill) {
    std::vector<FillVertex> out;
    const float amount = Clamp01(fill.amount);
    if (amount <= 0.f) return out;
    switch (fill.method) {
        case FillMethod::Horizontal:
            if (fill.origin == 1)
                Quad(out, r, {1.f - amount, 0.f}, {1.f, 1.f});
            else
                Quad(out, r, {0.f, 0.f}, {amount, 1.f});
            return out;
        case FillMethod::Vertical:
            if (fill.origin == 1)
                Quad(out, r, {0.f, 1.f - amount}, {1.f, 1.f});
            else
                Quad(out, r, {0.f, 0.f}, {1.f, amount});
            return out;
        case FillMethod::Radial360:
            break;
    }

    // A fan from the centre: the start edge point, every square corner inside the sweep, the end
    // edge point. Angles are taken in the square the rect stretches, so a quarter of the amount
    // is always a quarter of the image.
    const float start = kRadialStart[static_cast<unsigned>(fill.origin) % 4];
    const float sweep = amount * kFullTurn * (fill.clockwise ? -1.f : 1.f);
    std::vector<float> angles{start};
    // Corners lie at 45 + 90k degrees; walk them in the sweep's direction.
    const float dir = fill.clockwise ? -1.f : 1.f;
    float corner = 45.f + kQuarterTurn * std::floor((start - 45.f) / kQuarterTurn);
    if (!fill.clockwise) corner += kQuarterTurn;
    if (fill.clockwise && corner >= start) corner -= kQuarterTurn;
    while ((corner - start) * dir < std::fabs(sweep)) {
        angles.push_back(corner);
        corner += kQuarterTurn * dir;
    }
    angles.push_back(start + sweep);

    auto vert = [&](Vec2 f) { return FillVertex{{r.x + r.width * f.x, r.y + r.height * f.y}, f}; };
    const FillVertex centre = vert({0.5f, 0.5f});
    for (size_t i = 0; i + 1 < angles.size(); ++i) {
        const FillVertex a = vert(EdgePoint(angles[i])), b = vert(EdgePoint(angles[i + 1]));
        if (fill.clockwise)
            out.insert(out.end(), {centre, b, a});
        else
            out.insert(out.end(), {centre, a, b});
    }
    return out;
}

}  // namespace pl
