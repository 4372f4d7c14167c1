/*
 * Drives the pulse of a target point by fading the alpha of a shared list of materials. Start
 * fills that list and launches the endless fade routine; disabling halts it, and enabling again
 * repaints the free colour and restarts it. Colour changes and fades both write the same material
 * colour, but a fade touches alpha only, so the two can overlap.
 */
#include "level/components/SuckerPos.h"

#include <algorithm>

#include "level/components/TargetMark.h"
#include "render/MeshRenderer.h"
#include "scene/GameObject.h"
#include "scene/Reflect.h"
#include "time/Time.h"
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
    // Asking for the tint materials makes the mark get built now if it wasn't yet, so it doesn't
    // matter which of the two components starts first.
    if (auto* mark = gameObject().GetComponent<TargetMark>())
        for (pl::Material* m : mark->TintMaterials()) mat_suckerPos.emplace_back(m);
    StartRoutine("WaitPlayCircleAlphaAni", WaitPlayCircleAlphaAni());
}

void SuckerPos::OnEnable() {
    // Before Start the materials are unknown and Start runs the pulse itself.
    if (mat_suckerPos.empty()) return;
    SetAllColors(color_no);
    StartRoutine("WaitPlayCircleAlphaAni", WaitPlayCircleAlphaAni());
}

// The tweens are killed separately because they run apart from the routine and would go on
// changing the materials after it stopped.
void SuckerPos::OnDisable() {
    StopRoutine("WaitPlayCircleAlphaAni");
    fadingDown_ = false;
    for (auto& m : mat_suckerPos)
        if (m) pl::Tweens::KillTweensOf(m.Get());
}

void SuckerPos::ChangeTipColor(bool isToYesColor) {
    pl::Color c = isToYesColor ? color_yes : color_no;
    c.a = kAlphaOpaque;
    SetAllColors(c);
}

void SuckerPos::SetStopValue() {
    if (isNeedStop) return;
    isNeedStop = true;
    // A fade already on its way down now ends invisible, on time.
    if (fadingDown_) FadeAll(0.f, std::max(0.f, fadeDownEnd_ - pl::Time::time()));
}

pl::Routine SuckerPos::WaitPlayCircleAlphaAni() {
    for (;;) {
        fadingDown_ = true;
        fadeDownEnd_ = pl::Time::time() + aniTime;
        FadeAll(isNeedStop ? 0.f : kAlphaLow, aniTime);
        co_await pl::Wait(aniTime);
        fadingDown_ = false;
        // Tested only after the downward fade, so the routine can't end with the point left half
        // lit.
        if (isNeedStop) co_return;
        FadeAll(kAlphaShown, aniTime);
        co_await pl::Wait(aniTime);
    }
}

void SuckerPos::FadeAll(float alpha, float duration) {
    for (auto& ref : mat_suckerPos) {
        pl::Material* m = ref.Get();
        if (!m) continue;
        // Drops the previous fade first, otherwise two tweens would write different alphas to one
        // material.
        pl::Tweens::KillTweensOf(m);
        // Only the alpha is tweened, so a colour change in between keeps its hue.
        pl::Tweens::To(
            *m, [m] { return m->GetColor(pl::Material::kColor).a; },
            [m](float a) {
                pl::Color c = m->GetColor(pl::Material::kColor);
                c.a = a;
                m->SetColor(pl::Material::kColor, c);
            },
            alpha, duration);
    }
}

void SuckerPos::SetAllColors(const pl::Color& c) {
    for (auto& ref : mat_suckerPos)
        if (pl::Material* m = ref.Get()) m->SetColor(pl::Material::kColor, c);
}

}  // namespace plumbline
