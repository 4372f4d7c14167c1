/*
 * Jitters a Vec3 around its start along straight lines between random offsets. Setup rolls the
 * offsets once and Render only interpolates, so a given time shows the same offset on each loop.
 */
#include "tween/ShakeTween.h"

#include <algorithm>
#include <cmath>

#include "base/Random.h"

namespace pl {

ShakeTween::ShakeTween(Handle owner, Getter get, Setter set, const Vec3& strength, float duration,
                       int vibrato, bool fadeOut)
    : Tween(duration, owner), get_(std::move(get)), set_(std::move(set)), strength_(strength),
      vibrato_(std::max(1, vibrato)), fadeOut_(fadeOut) {
    SetEase(Ease::Linear);
}

bool ShakeTween::Setup() {
    if (!CheckTarget()) return false;
    start_ = get_();
    // vibrato_ counts steps per second: 0.5 s at 10 gives 5 steps and 6 points. The first and last
    // stay zero, so the shake begins and ends at the start value.
    const int steps = std::max(1, static_cast<int>(std::ceil(duration() * static_cast<float>(vibrato_))));
    points_.assign(steps + 1, Vec3(0));
    for (int i = 1; i < steps; ++i)
        for (int a = 0; a < 3; ++a) points_[i][a] = Random::Range(-strength_[a], strength_[a]);
    return true;
}

void ShakeTween::Render(int loop, float frac, bool) {
    if (!CheckTarget()) return;
    const float t = std::clamp(Progress(loop, frac), 0.f, 1.f);
    const float x = t * static_cast<float>(points_.size() - 1);
    // At t = 1, x is the last index; the cap keeps i + 1 in range and the mix factor becomes 1.
    const size_t i = std::min(static_cast<size_t>(x), points_.size() - 2);
    const Vec3 offset = glm::mix(points_[i], points_[i + 1], x - static_cast<float>(i));
    set_(start_ + offset * (fadeOut_ ? 1 - t : 1.f));
}

}  // namespace pl
