/*
 * Turns a rotation towards an Euler target, by slerp or, in FastBeyond360 mode, by interpolating
 * the angles themselves. Setup fixes both ends and the step between them, and Render stacks that
 * step for incremental loops.
 */
#include "tween/RotateTween.h"

#include <glm/gtc/quaternion.hpp>

namespace pl {

RotateTween::RotateTween(Handle owner, Getter get, Setter set, const Vec3& endEuler, float duration,
                         RotateMode mode)
    : Tween(duration, owner), get_(std::move(get)), set_(std::move(set)), mode_(mode), endEuler_(endEuler) {}

// Writes the new start at once, before the tween first runs; swapped_ then stops Setup from
// reading the start again or adding relative() twice.
void RotateTween::From(bool relative) {
    if (!Unstarted("From") || !CheckTarget()) return;
    const Vec3 current = QuatToEuler(get_());
    startEuler_ = relative ? current + endEuler_ : endEuler_;
    endEuler_ = current;
    swapped_ = true;
    set_(EulerToQuat(startEuler_));
}

bool RotateTween::Setup() {
    if (!CheckTarget()) return false;
    if (swapped_) {
        start_ = EulerToQuat(startEuler_);
    } else {
        start_ = get_();
        startEuler_ = QuatToEuler(start_);
        if (relative()) endEuler_ += startEuler_;
    }
    end_ = EulerToQuat(endEuler_);
    // Without the flip step_ could hold the long way round, such as 340 degrees instead of 20.
    if (glm::dot(start_, end_) < 0) end_ = -end_;  // same orientation, the nearer hemisphere
    step_ = end_ * glm::inverse(start_);
    return true;
}

void RotateTween::Render(int loop, float frac, bool) {
    if (!CheckTarget()) return;
    const float p = Progress(loop, frac);
    const int k = Increments(loop);
    if (mode_ == RotateMode::FastBeyond360) {
        const Vec3 change = endEuler_ - startEuler_;
        // Angles stay unwrapped until the conversion: a change of 720 at p = 0.5 writes start +
        // 360, a full turn.
        set_(EulerToQuat(startEuler_ + change * (static_cast<float>(k) + p)));
        return;
    }
    Quat q = glm::slerp(start_, end_, p);
    if (k > 0) {
        const float angle = glm::angle(step_);
        if (angle > 0) q = glm::angleAxis(angle * static_cast<float>(k), glm::axis(step_)) * q;
    }
    set_(glm::normalize(q));
}

}  // namespace pl
