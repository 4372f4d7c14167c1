/*
 * Records whether it is enabled, then refreshes every Collider on the same game object. The flag
 * is set first so that it is current during those refreshes.
 */
#include "physics/RopeCollider.h"

#include <vector>

#include "physics/Collider.h"
#include "scene/GameObject.h"

namespace pl {

void RopeCollider::OnEnable() {
    active_ = true;
    Apply();
}

void RopeCollider::OnDisable() {
    active_ = false;
    Apply();
}

void RopeCollider::Apply() {
    std::vector<Collider*> colliders;
    gameObject().GetComponents<Collider>(colliders);
    for (Collider* c : colliders) c->Refresh();
}

}  // namespace pl
