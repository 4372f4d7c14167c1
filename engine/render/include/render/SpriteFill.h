#pragma once
// Geometry of a partly filled image: horizontal, vertical and radial (360 degree) fills by a
// fill amount in [0, 1].
#include <vector>

#include "base/MathUtil.h"
#include "render/Rect.h"

namespace pl {

enum class FillMethod { Horizontal, Vertical, Radial360 };

// Where the fill starts. Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top. Radial360: 0
// bottom, 1 right, 2 top, 3 left (the direction from the centre where the sweep begins).
struct FillSettings {
    FillMethod method = FillMethod::Horizontal;
    int origin = 0;
    float amount = 1.f;
    bool clockwise = true;  // radial only
};

struct FillVertex {
    Vec2 position{0.f};  // in the rect's space (y up)
    Vec2 fraction{0.f};  // 0..1 across the rect: (0, 0) bottom-left, (1, 1) top-right
};

class SpriteFill {
public:
    // Triangles (three vertices each, counter-clockwise) covering the filled part of `rect`
    // (x, y = bottom-left, y up). Nothing for an amount of 0.
    static std::vector<FillVertex> Build(const Rect& rect, const FillSettings& fill);
};

}  // namespace pl
