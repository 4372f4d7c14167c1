#pragma once
// Turns a rotation to Euler angles (degrees). RotateMode::Fast slerps to the end orientation the
// short way round; RotateMode::FastBeyond360 interpolates the angles as given, so 0 -> 720 turns
// twice. Relative angles add to the start angles.
#include <functional>

#include "base/MathUtil.h"
#include "tween/Tween.h"

namespace pl {

class RotateTween : public Tween {
public:
    using Getter = std::function<Quat()>;
    using Setter = std::function<void(const Quat&)>;

    RotateTween(Handle owner, Getter get, Setter set, const Vec3& endEuler, float duration,
                RotateMode mode);

    void From(bool relative) override;
    RotateMode mode() const { return mode_; }

protected:
    bool Setup() override;
    void Render(int loop, float frac, bool fireCallbacks) override;

private:
    Getter get_;
    Setter set_;
    RotateMode mode_;
    Vec3 startEuler_{0}, endEuler_;
    Quat start_{1, 0, 0, 0}, end_{1, 0, 0, 0};
    Quat step_{1, 0, 0, 0};  // start -> end, applied once per pass of an incremental loop
    bool swapped_ = false;
};

}  // namespace pl
