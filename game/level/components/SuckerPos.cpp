#include "level/components/SuckerPos.h"

#include "render/MeshRenderer.h"
#include "scene/GameObject.h"
#include "scene/Reflect.h"
#include "tween/Tweens.h"

namespace plumbline {

void SuckerPos::Describe(pl::Reflect& r) {
    r.Field("color_no", color_no);
    r.Field("color_yes", color_yes);
    r.Field("aniTime", aniTime);
    r.Field("isNeedStop", isNeedStop);
    r.Method("ChangeTipColor", &SuckerPos::ChangeTipColor);
    r.Method("SetStopValue", &SuckerPos::SetStopValue);
}

void SuckerPos::Start() {
    mat_suckerPos.clear();
    if (auto* mr = gameObject().GetComponent<pl::MeshRenderer>())
        for (pl::Material* m : mr->materials()) mat_suckerPos.emplace_back(m);
    StartRoutine("WaitPlayCircleAlphaAni", WaitPlayCircleAlphaAni());
}

void SuckerPos::OnEnable() {
    // Before Start the materials are unknown and Start runs the pulse itself.
    if (mat_suckerPos.empty()) return;
    SetAllColors(color_no);
    StartRoutine("WaitPlayCircleAlphaAni", WaitPlayCircleAlphaAni());
}

void SuckerPos::OnDisable() {
    StopRoutine("WaitPlayCircleAlphaAni");
    for (auto& m : mat_suckerPos)
        if (m) pl::Tweens::KillTweensOf(m.Get());
}

void SuckerPos::ChangeTipColor(bool isToYesColor) {
    pl::Color c = isToYesColor ? color_yes : color_no;
    c.a = kAlphaOpaque;
    SetAllColors(c);
}

void SuckerPos::SetStopValue() { isNeedStop = true; }

pl::Routine SuckerPos::WaitPlayCircleAlphaAni() {
    for (;;) {
        FadeAll(0.f);
        co_await pl::Wait(aniTime);
        if (isNeedStop) co_return;
        FadeAll(kAlphaShown);
        co_await pl::Wait(aniTime);
    }
}

void SuckerPos::FadeAll(float alpha) {
    for (auto& ref : mat_suckerPos) {
        pl::Material* m = ref.Get();
        if (!m) continue;
        // Only the alpha is tweened, so a colour change in between keeps its hue.
        pl::Tweens::To(
            *m, [m] { return m->GetColor(pl::Material::kColor).a; },
            [m](float a) {
                pl::Color c = m->GetColor(pl::Material::kColor);
                c.a = a;
                m->SetColor(pl::Material::kColor, c);
            },
            alpha, aniTime);
    }
}

void SuckerPos::SetAllColors(const pl::Color& c) {
    for (auto& ref : mat_suckerPos)
        if (pl::Material* m = ref.Get()) m->SetColor(pl::Material::kColor, c);
}

}  // namespace plumbline
