/*
 * Start loads the particle system's start-size range into two fields and tweens both to zero over
 * time_change, and Update writes them back each frame so the emitter follows.
 */
#include "level/components/EfectControl.h"

#include "render/ParticleSystem.h"
#include "scene/Reflect.h"
#include "tween/Tweens.h"

namespace plumbline {

void EfectControl::Describe(pl::Reflect& r) {
    r.Field("par", par);
    r.Field("minValue", minValue);
    r.Field("maxValue", maxValue);
    r.Field("time_change", time_change);
}

void EfectControl::Start() {
    if (!par) return;
    const pl::Vec2 range = par->startSize();
    minValue = range.x;
    maxValue = range.y;
    // The tweens drive the fields, not the emitter; each setter writes one end of the range.
    pl::Tweens::To(*this, [this] { return minValue; }, [this](float v) { minValue = v; }, 0.f, time_change);
    pl::Tweens::To(*this, [this] { return maxValue; }, [this](float v) { maxValue = v; }, 0.f, time_change);
}

void EfectControl::Update() {
    if (par) par->SetStartSize(minValue, maxValue);
}

}  // namespace plumbline
