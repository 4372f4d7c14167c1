#pragma once
// Shakes a Vec3 value around where it started: it runs through random offsets within
// `strength` on each axis, `vibrato` new offsets per second, and comes back to the start at
// the end. With `fadeOut` the offsets shrink linearly to nothing. Offsets come from pl::Random,
// so a seeded run shakes the same way.
#include <functional>
#include <vector>

#include "base/MathUtil.h"
#include "tween/Tween.h"

namespace pl {

class ShakeTween : public Tween {
public:
    static constexpr int kDefaultVibrato = 10;

    using Getter = std::function<Vec3()>;
    using Setter = std::function<void(const Vec3&)>;

    ShakeTween(Handle owner, Getter get, Setter set, const Vec3& strength, float duration,
               int vibrato = kDefaultVibrato, bool fadeOut = true);

protected:
    bool Setup() override;
    void Render(int loop, float frac, bool fireCallbacks) override;

private:
    Getter get_;
    Setter set_;
    Vec3 strength_, start_{0};
    int vibrato_;
    bool fadeOut_;
    std::vector<Vec3> points_;  // offsets at even steps; the last is zero
};

}  // namespace pl
