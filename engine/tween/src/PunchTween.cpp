/*
 * Swings a Vec3 around the value it had at the start, using a sine wave that fades to nothing.
 * Setup reads the start once and Render writes start plus offset, so errors do not build up.
 */
#include "tween/PunchTween.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace pl {

PunchTween::PunchTween(Handle owner, Getter get, Setter set, const Vec3& punch, float duration,
                       int vibrato, float elasticity)
    : Tween(duration, owner), get_(std::move(get)), set_(std::move(set)), punch_(punch),
      vibrato_(std::max(1, vibrato)), elasticity_(std::clamp(elasticity, 0.f, 1.f)) {
    SetEase(Ease::Linear);  // the fade is the shape; an ease would bunch the swings
}

// With vibrato_ 1, t = 0.25 gives 0.75 of the punch and t = 0.75 gives -0.25 times elasticity_.
Vec3 PunchTween::OffsetAt(float t) const {
    float wave = std::sin(2 * std::numbers::pi_v<float> * static_cast<float>(vibrato_) * t);
    if (wave < 0) wave *= elasticity_;
    return punch_ * (wave * (1 - t));
}

bool PunchTween::Setup() {
    if (!CheckTarget()) return false;
    start_ = get_();
    return true;
}

void PunchTween::Render(int loop, float frac, bool) {
    if (!CheckTarget()) return;
    set_(start_ + OffsetAt(Progress(loop, frac)));
}

}  // namespace pl
