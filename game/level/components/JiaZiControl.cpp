/*
 * Swings the two jaws by equal and opposite angles with tweens; a jaw whose reference is empty is
 * skipped.
 */
#include "level/components/JiaZiControl.h"

#include "scene/Reflect.h"
#include "tween/Tweens.h"

namespace plumbline {

void JiaZiControl::Describe(pl::Reflect& r) {
    r.Field("actionTime", actionTime);
    r.Field("angle", angle);
    r.Field("trans_left", trans_left);
    r.Field("tran_right", tran_right);
    r.Method("Open", &JiaZiControl::Open);
}

void JiaZiControl::Open(bool close) {
    const float a = close ? angle : 0.f;
    if (pl::Transform* l = trans_left.Get()) {
        // A call made in mid swing drops the running tween first, so two tweens never pull at one
        // jaw.
        pl::Tweens::KillTweensOf(l);
        pl::Tweens::LocalRotate(*l, {0.f, 0.f, -a}, actionTime);
    }
    if (pl::Transform* r = tran_right.Get()) {
        pl::Tweens::KillTweensOf(r);
        pl::Tweens::LocalRotate(*r, {0.f, 0.f, a}, actionTime);
    }
}

}  // namespace plumbline
