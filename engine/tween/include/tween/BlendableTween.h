#pragma once
// A relative tween that adds its change to whatever the value is now, frame by frame, instead
// of writing absolute values: several blendable tweens on one value add up, and other code may
// move the value meanwhile.
#include <functional>

#include "tween/Tween.h"
#include "tween/TweenValueTraits.h"

namespace pl {

template <class T>
class BlendableTween : public Tween {
public:
    using Traits = TweenValueTraits<T>;
    using Getter = std::function<T()>;
    using Setter = std::function<void(const T&)>;

    BlendableTween(Handle owner, Getter get, Setter set, const T& change, float duration)
        : Tween(duration, owner), get_(std::move(get)), set_(std::move(set)), change_(change) {
        SetRelative(true);
    }

protected:
    bool Setup() override {
        applied_ = Traits::Zero();
        return CheckTarget();
    }

    void Render(int loop, float frac, bool) override {
        if (!CheckTarget()) return;
        const float progress = static_cast<float>(Increments(loop)) + Progress(loop, frac);
        const T offset = Traits::Scale(change_, progress);
        set_(Traits::Add(get_(), Traits::Sub(offset, applied_)));
        applied_ = offset;
    }

private:
    Getter get_;
    Setter set_;
    T change_;
    T applied_ = Traits::Zero();  // the part of the change already added to the value
};

}  // namespace pl
