/*
 * Blends colours linearly between keys sorted by time. Before the first key and after the last the
 * end colour holds, and a gradient without keys gives a default Color.
 */
#include "render/ColorGradient.h"

#include <algorithm>

namespace pl {

ColorGradient::ColorGradient(std::vector<ColorKey> keys) : keys_(std::move(keys)) {
    // A stable sort keeps keys that share a time in their given order, which makes a hard step
    // there.
    std::stable_sort(keys_.begin(), keys_.end(), [](const ColorKey& a, const ColorKey& b) { return a.time < b.time; });
}

Color ColorGradient::Evaluate(float t) const {
    if (keys_.empty()) return {};
    if (t <= keys_.front().time) return keys_.front().color;
    if (t >= keys_.back().time) return keys_.back().color;
    for (size_t i = 1; i < keys_.size(); ++i) {
        const ColorKey& b = keys_[i];
        if (t > b.time) continue;
        const ColorKey& a = keys_[i - 1];
        const float span = b.time - a.time;
        // Between keys at 0.2 and 0.6, t = 0.3 gives f = 0.25.
        const float f = span > 0.f ? (t - a.time) / span : 1.f;
        return {Lerp(a.color.r, b.color.r, f), Lerp(a.color.g, b.color.g, f), Lerp(a.color.b, b.color.b, f),
                Lerp(a.color.a, b.color.a, f)};
    }
    return keys_.back().color;
}

}  // namespace pl
