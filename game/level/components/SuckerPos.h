#pragma once
// On a target point: pulses its alpha between `kAlphaLow` and `kAlphaShown`, red while free and
// green while reached or hovered; the low point stays visible so a player never loses the mark.
// SetStopValue ends the pulse at its next low point, there fading out fully. The materials are
// those of the point's own mesh and of its TargetMark's fill.
#include <vector>

#include "base/MathUtil.h"
#include "base/Object.h"
#include "render/Material.h"
#include "time/Behaviour.h"

namespace plumbline {

class SuckerPos : public pl::Behaviour {
    PL_COMPONENT(SuckerPos)
public:
    // Alpha at the pulse's high point.
    static constexpr float kAlphaShown = 0.8f;
    // Alpha at the pulse's low point.
    static constexpr float kAlphaLow = 0.35f;
    // Alpha right after a colour change.
    static constexpr float kAlphaOpaque = 1.f;

    std::vector<pl::Ref<pl::Material>> mat_suckerPos;
    pl::Color color_no{1.f, 0.f, 0.f, 1.f};
    pl::Color color_yes{0.f, 1.f, 0.f, 1.f};
    float aniTime = 0.8f;
    bool isNeedStop = false;

    void Describe(pl::Reflect& r) override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

    // Green (true) or red (false) on every material, alpha at once opaque; the pulse runs on.
    void ChangeTipColor(bool isToYesColor);
    // Asks the pulse to end at its next low point.
    void SetStopValue();

    bool IsPulsing() const { return IsRoutineRunning("WaitPlayCircleAlphaAni"); }

private:
    pl::Routine WaitPlayCircleAlphaAni();
    void FadeAll(float alpha, float duration);
    void SetAllColors(const pl::Color& c);

    // While the pulse fades down: when that fade ends (scaled time).
    bool fadingDown_ = false;
    float fadeDownEnd_ = 0.f;
};

}  // namespace plumbline
