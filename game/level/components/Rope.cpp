#include "level/components/Rope.h"

#include "render/MeshRenderer.h"
#include "scene/GameObject.h"
#include "scene/Reflect.h"
#include "tween/Tweens.h"

namespace plumbline {

void Rope::Describe(pl::Reflect& r) {
    r.Field("color_ori", color_ori);
    r.Field("color_splash", color_splash);
}

void Rope::Awake() {
    // The material is taken when the object wakes, whether or not this starts enabled, so the
    // first enabling (the first lever hold of a rope created disabled) has something to flash.
    if (auto* mr = gameObject().GetComponent<pl::MeshRenderer>()) {
        mat_suckerPos.Reset(mr->material());
        color_ori = mat_suckerPos->GetColor(pl::Material::kColor);
    }
    stillAtStart_ = enabled();
}

void Rope::Start() {
    // A rope starts still; the level controller enables this while a lever drives the rope.
    if (stillAtStart_) SetEnabled(false);
}

void Rope::OnEnable() {
    if (!mat_suckerPos) return;
    StartRoutine("WaitPlayCircleAlphaAni", WaitPlayCircleAlphaAni(kFlashStepTime));
}

void Rope::OnDisable() {
    StopRoutine("WaitPlayCircleAlphaAni");
    if (pl::Material* m = mat_suckerPos.Get()) {
        pl::Tweens::KillTweensOf(m);
        m->SetColor(pl::Material::kColor, color_ori);
    }
}

pl::Routine Rope::WaitPlayCircleAlphaAni(float stepTime) {
    while (enabled()) {
        pl::Material* m = mat_suckerPos.Get();
        if (!m) co_return;
        auto get = [m] { return m->GetColor(pl::Material::kColor); };
        auto set = [m](pl::Color c) { m->SetColor(pl::Material::kColor, c); };
        pl::Tweens::To(*m, get, set, color_splash, stepTime);
        co_await pl::Wait(stepTime);
        if (!(m = mat_suckerPos.Get())) co_return;
        pl::Tweens::To(*m, get, set, color_ori, stepTime);
        co_await pl::Wait(stepTime);
    }
}

}  // namespace plumbline
