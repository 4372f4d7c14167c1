/*
 * Tells the Rigidbody on the same object when a rope's hold may have changed. State is updated
 * before Apply, which makes the body read holds() again; without a Rigidbody nothing happens.
 */
#include "physics/RopeBodyLink.h"

#include "physics/Rigidbody.h"
#include "scene/GameObject.h"
#include "scene/Reflect.h"

namespace pl {

void RopeBodyLink::Describe(Reflect& r) { r.Field("kinematicForRope", kinematicForRope_); }

void RopeBodyLink::OnEnable() {
    active_ = true;
    Apply();
}

void RopeBodyLink::OnDisable() {
    active_ = false;
    Apply();
}

void RopeBodyLink::SetKinematicForRope(bool held) {
    if (kinematicForRope_ == held) return;
    kinematicForRope_ = held;
    Apply();
}

void RopeBodyLink::Apply() {
    if (Rigidbody* rb = GetComponent<Rigidbody>()) rb->RefreshRopeLink();
}

}  // namespace pl
