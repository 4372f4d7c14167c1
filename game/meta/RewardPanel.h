#pragma once
// The bonus reward panel ("AwardPanel"): pops in its title, then the light and the gift box, and
// starts its coin multiplier, which pays, ends the bonus state and loads the level's scene.
#include "base/Object.h"
#include "core/UIBase.h"
#include "time/Routine.h"

namespace pl { class Transform; }

namespace plumbline {

class SpecialMultiCoin;

class RewardPanel : public UIBase {
    PL_COMPONENT(RewardPanel)
public:
    static constexpr float kPopTime = 0.2f;
    static constexpr float kStartWait = 0.1f;

    pl::Ref<pl::Transform> trans_tittle;
    pl::Ref<pl::Transform> trans_light;
    pl::Ref<pl::Transform> trans_box;
    pl::Ref<SpecialMultiCoin> specoal;

    void OnEnable() override;
    void Describe(pl::Reflect& r) override;

private:
    pl::Routine WaitShowPanel();
};

}  // namespace plumbline
