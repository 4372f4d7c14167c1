#pragma once
// Kicks a Vec3 value towards `punch` and lets it spring back to where it started, swinging
// `vibrato` times with a linearly fading amplitude. `elasticity` (0..1) scales the swings back
// past the start: 0 never crosses it, 1 swings as far back as forward.
#include <functional>

#include "base/MathUtil.h"
#include "tween/Tween.h"

namespace pl {

class PunchTween : public Tween {
public:
    static constexpr int kDefaultVibrato = 10;
    static constexpr float kDefaultElasticity = 1.f;

    using Getter = std::function<Vec3()>;
    using Setter = std::function<void(const Vec3&)>;

    PunchTween(Handle owner, Getter get, Setter set, const Vec3& punch, float duration,
               int vibrato = kDefaultVibrato, float elasticity = kDefaultElasticity);

    // The offset from the start value at time fraction t.
    Vec3 OffsetAt(float t) const;

protected:
    bool Setup() override;
    void Render(int loop, float frac, bool fireCallbacks) override;

private:
    Getter get_;
    Setter set_;
    Vec3 punch_, start_{0};
    int vibrato_;
    float elasticity_;
};

}  // namespace pl
