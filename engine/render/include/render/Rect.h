#pragma once
// An axis-aligned rectangle: (x, y) is one corner, the other lies at (x + width, y + height).
// Which corner depends on the space: screen rects are y down (top-left), local UI rects y up
// (bottom-left).
#include "base/MathUtil.h"

namespace pl {

struct Rect {
    float x = 0.f, y = 0.f, width = 0.f, height = 0.f;

    Vec2 min() const { return {x, y}; }
    Vec2 max() const { return {x + width, y + height}; }
    Vec2 size() const { return {width, height}; }
    bool Contains(const Vec2& p) const { return p.x >= x && p.y >= y && p.x <= x + width && p.y <= y + height; }
    bool operator==(const Rect&) const = default;
};

}  // namespace pl
