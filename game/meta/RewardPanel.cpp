/*
 * Shrinks three pictures to nothing when the panel is enabled, then a timed routine grows them
 * back in two steps and hands over to the coin multiplier. Counted from enabling, the title starts
 * at 0.1 s, the light and box at 0.3 s and the multiplier at 0.5 s.
 */
#include "meta/RewardPanel.h"

#include "meta/ResultsCalls.h"
#include "meta/SpecialMultiCoin.h"
#include "scene/Reflect.h"
#include "scene/Transform.h"
#include "tween/Tweens.h"

namespace plumbline {

void RewardPanel::Describe(pl::Reflect& r) {
    UIBase::Describe(r);
    r.Field("trans_tittle", trans_tittle);
    r.Field("trans_light", trans_light);
    r.Field("trans_box", trans_box);
    r.Field("specoal", specoal);
}

void RewardPanel::OnEnable() {
    // Done before the routine starts, so nothing shows at full size during its first wait.
    for (pl::Transform* t : {trans_tittle.Get(), trans_box.Get(), trans_light.Get()})
        if (t) t->SetLocalScale(pl::Vec3(0));
    StartRoutine("WaitShowPanel", WaitShowPanel());
    ResultsCalls::ShowBanner();
}

pl::Routine RewardPanel::WaitShowPanel() {
    co_await pl::Wait(kStartWait);
    if (trans_tittle) pl::Tweens::Scale(*trans_tittle, 1.f, kPopTime);
    co_await pl::Wait(kPopTime);
    for (pl::Transform* t : {trans_light.Get(), trans_box.Get()})
        if (t) pl::Tweens::Scale(*t, 1.f, kPopTime);
    co_await pl::Wait(kPopTime);
    if (SpecialMultiCoin* coins = specoal.Get()) coins->StartShowPanel();
}

}  // namespace plumbline
