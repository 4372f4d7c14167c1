#pragma once
// The target marker of the sucker levels: its first child holds the target points. The level
// controller reads `offsetHeight` for its judgement and stops the points' pulse once the load
// is on its way.
#include "core/Singleton.h"

namespace plumbline {

class TargetXiPanPos : public Singleton<TargetXiPanPos> {
    PL_COMPONENT(TargetXiPanPos)
public:
    float offsetHeight = 0.2f;
    float time_hide = 2.f;

    void Describe(pl::Reflect& r) override;

    // SetStopValue on every SuckerPos in the first child's branch (inactive ones too).
    void StopFlash();
    // StopFlash after `time_hide` seconds.
    void WaitHideCar();

private:
    pl::Routine WaitHideCarRoutine();
};

}  // namespace plumbline
