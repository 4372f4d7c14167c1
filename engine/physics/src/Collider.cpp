/*
 * Links a collider component to the physics system and turns its fields into a ColliderDef.
 * OnEnable() joins the current system, and later calls go through system_, so a setter used before
 * that changes the field alone. MakeDef() has the subclass fill in the shape first, then adds
 * placement, layer, tag and handle.
 */
#include "physics/Collider.h"

#include "physics/PhysicsSystem.h"
#include "physics/RopeCollider.h"
#include "scene/GameObject.h"
#include "scene/Reflect.h"

namespace pl {

// Normally OnDisable has let go already; this covers components freed without it.
Collider::~Collider() {
    if (PhysicsSystem* s = system_.Get()) s->Forget(*this);
}

void Collider::Describe(Reflect& r) {
    r.Field("center", center_);
    r.Field("isTrigger", isTrigger_);
}

void Collider::OnEnable() {
    if (PhysicsSystem* s = PhysicsSystem::Current()) s->AddCollider(*this);
}

void Collider::OnDisable() {
    if (PhysicsSystem* s = system_.Get()) s->RemoveCollider(*this);
}

void Collider::SetIsTrigger(bool trigger) {
    if (isTrigger_ == trigger) return;
    isTrigger_ = trigger;
    Refresh();
}

void Collider::SetCenter(const Vec3& c) {
    center_ = c;
    Refresh();
}

void Collider::Refresh() {
    if (PhysicsSystem* s = system_.Get()) s->RefreshCollider(*this);
}

ColliderDef Collider::MakeDef(const Pose& bodyPose) const {
    ColliderDef d = DefaultColliderDef();
    FillShape(d);
    const Transform& t = transform();
    // Takes the centre from object space through world space into the body's frame: world point
    // (6, 0, 0) and an unrotated body at (5, 0, 0) give (1, 0, 0).
    const Quat toBody = glm::inverse(bodyPose.rotation);
    d.center = toBody * (t.TransformPoint(center_) - bodyPose.position);
    d.rotation = glm::normalize(toBody * t.rotation());
    d.scale = t.lossyScale();
    d.isTrigger = isTrigger_;
    d.layer = gameObject().layer();
    d.tag = gameObject().tag();
    const RopeCollider* rc = GetComponent<RopeCollider>();
    d.ropeCollision = rc && rc->active();
    d.userData = PackHandle(handle());
    return d;
}

// The index goes in the upper 32 bits: index 2, generation 3 packs to 0x200000003.
uint64_t PackHandle(Handle h) { return (static_cast<uint64_t>(h.index) << 32) | h.generation; }

Handle UnpackHandle(uint64_t data) {
    return Handle{static_cast<uint32_t>(data >> 32), static_cast<uint32_t>(data & 0xFFFFFFFFu)};
}

}  // namespace pl
