/*
 * Ends the pulse of the target points under the first child, either at once on request or after a
 * delay run as a routine.
 */
#include "level/components/TargetXiPanPos.h"

#include <vector>

#include "level/components/SuckerPos.h"
#include "scene/GameObject.h"
#include "scene/Reflect.h"
#include "scene/Transform.h"

namespace plumbline {

void TargetXiPanPos::Describe(pl::Reflect& r) {
    r.Field("offsetHeight", offsetHeight);
    r.Field("time_hide", time_hide);
    r.Method("StopFlash", &TargetXiPanPos::StopFlash);
    r.Method("WaitHideCar", &TargetXiPanPos::WaitHideCar);
}

// Only the first child's branch is searched, so child order matters; without children nothing
// happens. Each point still finishes its own fade, so the marks vanish gradually.
void TargetXiPanPos::StopFlash() {
    if (transform().childCount() == 0) return;
    std::vector<SuckerPos*> points;
    transform().GetChild(0)->gameObject().GetComponentsInChildren<SuckerPos>(points, true);
    for (SuckerPos* p : points) p->SetStopValue();
}

void TargetXiPanPos::WaitHideCar() { StartRoutine("WaitHideCar", WaitHideCarRoutine()); }

pl::Routine TargetXiPanPos::WaitHideCarRoutine() {
    co_await pl::Wait(time_hide);
    StopFlash();
}

}  // namespace plumbline
