#pragma once
// On a target point: pulses its alpha between invisible and `kAlphaShown`, red while free and
// green while reached or hovered. SetStopValue ends the pulse at its next low point.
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
    void FadeAll(float alpha);
    void SetAllColors(const pl::Color& c);
};

}  // namespace plumbline
