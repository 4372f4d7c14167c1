#include "physics/FixedJoint.h"

#include "physics/PhysicsSystem.h"
#include "physics/Rigidbody.h"
#include "scene/Reflect.h"

namespace pl {

// Normally OnDisable has let go already; this covers components freed without it.
FixedJoint::~FixedJoint() {
    if (PhysicsSystem* s = system_.Get()) s->RemoveJoint(*this);
}

void FixedJoint::Describe(Reflect& r) { r.Field("connectedBody", connectedBody_); }

void FixedJoint::OnEnable() {
    if (PhysicsSystem* s = PhysicsSystem::Current()) s->AddJoint(*this);
}

void FixedJoint::OnDisable() {
    if (PhysicsSystem* s = system_.Get()) s->RemoveJoint(*this);
}

}  // namespace pl
