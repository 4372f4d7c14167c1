#pragma once
// A handle to one tween, as the Tweens calls return it:
//   Tweens::Move(t, {0, 2, 0}, 1).SetEase(Ease::Linear).SetLoops(-1, LoopType::Yoyo);
#include "tween/TweenControl.h"

namespace pl {

class TweenHandle : public TweenControl<TweenHandle> {
public:
    TweenHandle() = default;
    explicit TweenHandle(Tween* t) : TweenControl(t) {}
};

}  // namespace pl
