#pragma once
// The skin scene's live preview of the option floor console. A change of look slides a freshly
// dressed console in from behind while the old one slides out to the front and is destroyed
// shortly after.
#include "base/MathUtil.h"
#include "core/Singleton.h"
#include "scene/Transform.h"
#include "time/Routine.h"

namespace plumbline {

class SkinChangeManager : public Singleton<SkinChangeManager> {
    PL_COMPONENT(SkinChangeManager)
public:
    // How far behind (+z) a new preview starts and in front (-z) an old one ends.
    static constexpr float kSlideDistance = 4.f;
    static constexpr float kSlideTime = 0.2f;
    static constexpr float kDestroyDelay = 0.5f;
    static constexpr float kSuccessVolume = 1.f;
    // BornOneOption's id for "the worn skin".
    static constexpr int kWornSkin = -1;

    pl::Ref<pl::Transform> trans_optionTemplate;
    pl::Ref<pl::Transform> currentOptionTrans;
    pl::Ref<pl::Transform> successEffetct;

    // Replaces the preview by one dressed in look number `look`.
    void ChangeOneOption(int look);
    // The celebration of a skin bought with coins.
    void PlaySuccessEffect();
    // A new active copy of the template dressed in look `id` (the worn skin when negative);
    // nullptr when the copy carries no OptionFloor.
    pl::Transform* BornOneOption(int id);

    void Start() override;
    void Describe(pl::Reflect& r) override;

private:
    pl::Routine WaitDestroy(pl::Ref<pl::Transform> old);
};

}  // namespace plumbline
