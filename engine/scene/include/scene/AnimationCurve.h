#pragma once
// A curve of Hermite-interpolated keys, as designers give for eases and animation.
#include <cstddef>
#include <vector>

namespace pl {

struct CurveKey {
    float time = 0, value = 0, inTangent = 0, outTangent = 0;
};

class AnimationCurve {
public:
    AnimationCurve() = default;
    explicit AnimationCurve(std::vector<CurveKey> keys) : keys_(std::move(keys)) {}
    static AnimationCurve Linear(float t0, float v0, float t1, float v1);
    static AnimationCurve EaseInOut(float t0, float v0, float t1, float v1);

    // Value at time t; clamps outside the first and last keys.
    float Evaluate(float t) const;
    const std::vector<CurveKey>& keys() const { return keys_; }
    bool empty() const { return keys_.empty(); }

private:
    std::vector<CurveKey> keys_;
};

}  // namespace pl
