/*
 * Start colours the target point and launches a routine that switches its object off after
 * time_waitHide seconds.
 */
#include "level/components/HelpGreenTarAndHide.h"

#include "level/components/SuckerPos.h"
#include "scene/GameObject.h"
#include "scene/Reflect.h"

namespace plumbline {

void HelpGreenTarAndHide::Describe(pl::Reflect& r) {
    r.Field("suckerPos", suckerPos);
    r.Field("time_waitHide", time_waitHide);
}

void HelpGreenTarAndHide::Start() {
    if (!suckerPos) return;
    suckerPos->ChangeTipColor(true);
    StartRoutine("WaitHide", WaitHide());
}

pl::Routine HelpGreenTarAndHide::WaitHide() {
    co_await pl::Wait(time_waitHide);
    // Tested again, as the reference may have become empty during the wait.
    if (suckerPos) suckerPos->gameObject().SetActive(false);
}

}  // namespace plumbline
