#pragma once
// Colour as a function of time in [0, 1]: keys interpolated linearly, held beyond the ends.
#include <vector>

#include "base/MathUtil.h"

namespace pl {

struct ColorKey {
    float time = 0.f;
    Color color;
};

class ColorGradient {
public:
    // Constant white.
    ColorGradient() = default;
    // Keys in any order; they are sorted by time.
    explicit ColorGradient(std::vector<ColorKey> keys);
    static ColorGradient Constant(const Color& c) { return ColorGradient({{0.f, c}}); }

    Color Evaluate(float t) const;
    const std::vector<ColorKey>& keys() const { return keys_; }

private:
    std::vector<ColorKey> keys_;
};

}  // namespace pl
