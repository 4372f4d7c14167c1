#pragma once
// A tween of one value reached through a getter and a setter, bound to the object that owns
// the value: the getter and setter are only called while that object lives.
#include <functional>

#include "base/Log.h"
#include "tween/Tween.h"
#include "tween/TweenValueTraits.h"

namespace pl {

template <class T>
class ValueTween : public Tween {
public:
    using Traits = TweenValueTraits<T>;
    using Getter = std::function<T()>;
    using Setter = std::function<void(const T&)>;

    ValueTween(Handle owner, Getter get, Setter set, const T& end, float duration)
        : Tween(duration, owner), get_(std::move(get)), set_(std::move(set)), end_(end) {}

    void From(bool relative) override {
        if (!Unstarted("From") || !CheckTarget()) return;
        const T current = get_();
        start_ = relative ? Traits::Add(current, end_) : end_;
        end_ = current;
        swapped_ = true;
        set_(start_);
    }

    const T& startValue() const { return start_; }
    const T& endValue() const { return end_; }

protected:
    bool Setup() override {
        if (!CheckTarget()) return false;
        if (!swapped_) {
            start_ = get_();
            if (relative()) end_ = Traits::Add(start_, end_);
        }
        change_ = Traits::Sub(end_, start_);
        return true;
    }

    void Render(int loop, float frac, bool) override {
        if (!CheckTarget()) return;
        const int k = Increments(loop);
        const T from = k ? Traits::Add(start_, Traits::Scale(change_, static_cast<float>(k))) : start_;
        set_(Traits::Lerp(from, Traits::Add(from, change_), Progress(loop, frac)));
    }

private:
    Getter get_;
    Setter set_;
    T start_{}, end_, change_{};
    bool swapped_ = false;  // From() has fixed both ends
};

}  // namespace pl
