#include "level/components/ActiveWhenCollision.h"

#include "physics/Collision.h"
#include "scene/GameObject.h"
#include "scene/Reflect.h"
#include "scene/Transform.h"

namespace plumbline {

void ActiveWhenCollision::Describe(pl::Reflect& r) { r.Field("trans_active", trans_active); }

void ActiveWhenCollision::OnCollisionEnter(pl::Collision& c) {
    // Contacts are delivered after the step, so a second contact of the same step may still
    // arrive once disabled.
    if (!enabled() || !c.gameObject || !c.gameObject->CompareTag(kTagDeath)) return;
    if (trans_active) trans_active->gameObject().SetActive(true);
    SetEnabled(false);
}

}  // namespace plumbline
