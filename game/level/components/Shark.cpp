/*
 * Waits in two stages before the shark swims: a player contact arms the check, then Update watches
 * the y angle of checkTrans each frame. Once the angle is in range, the check is disarmed, the
 * animator on checkTrans is disabled and the glide begins.
 */
#include "level/components/Shark.h"

#include <cmath>

#include "physics/BoxCollider.h"
#include "scene/GameObject.h"
#include "scene/Reflect.h"
#include "tween/Animator.h"
#include "tween/Tweens.h"

namespace plumbline {

void Shark::Describe(pl::Reflect& r) {
    r.Field("co", co);
    r.Field("sharkTrans", sharkTrans);
    r.Field("checkTrans", checkTrans);
    r.Field("isNeedCheckFly", isNeedCheckFly);
}

void Shark::OnTriggerEnter(pl::Collider& other) {
    // The trigger is switched off by the first contact; a late callback changes nothing.
    if (!other.gameObject().CompareTag(kPlayerTag) || (co && !co->enabled())) return;
    isNeedCheckFly = true;
    if (co) co->SetEnabled(false);
}

void Shark::Update() {
    if (!isNeedCheckFly || !checkTrans) return;
    // Brings the angle into 0 to 360 first: -30 becomes 330 and passes, 400 becomes 40 and does
    // not, and exactly 270 is still refused.
    float y = std::fmod(checkTrans->localEulerAngles().y, kTurnMax);
    if (y < 0) y += kTurnMax;
    if (!(y > kTurnMin && y < kTurnMax)) return;
    isNeedCheckFly = false;
    if (auto* anim = checkTrans->gameObject().GetComponent<pl::Animator>()) anim->SetEnabled(false);
    if (sharkTrans) pl::Tweens::BlendableMoveBy(*sharkTrans, sharkTrans->forward() * kSwimDistance, kSwimTime);
}

}  // namespace plumbline
