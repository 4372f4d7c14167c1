#pragma once
// A target point shown as taken (green) when the scene starts and switched off a moment later:
// a point the level has already used up.
#include "base/Object.h"
#include "time/Behaviour.h"
#include "time/Routine.h"

namespace plumbline {

class SuckerPos;

class HelpGreenTarAndHide : public pl::Behaviour {
    PL_COMPONENT(HelpGreenTarAndHide)
public:
    static constexpr float kDefaultWaitHide = 1.5f;

    pl::Ref<SuckerPos> suckerPos;
    float time_waitHide = kDefaultWaitHide;

    void Describe(pl::Reflect& r) override;
    void Start() override;

private:
    pl::Routine WaitHide();
};

}  // namespace plumbline
