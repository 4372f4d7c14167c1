/*
 * Holds a rope's settings and passes queries and changes on to the live rope in the physics world.
 * While id_ is valid the world's values win; otherwise the fields answer. A change of either end
 * marks the rope for rebuilding, while rest length and collision are changed on the live rope.
 */
#include "physics/PhysicsRope.h"

#include <algorithm>

#include "physics/PhysicsSystem.h"
#include "scene/GameObject.h"
#include "scene/Reflect.h"

namespace pl {

// Normally OnDisable has let go already; this covers components freed without it.
PhysicsRope::~PhysicsRope() {
    if (PhysicsSystem* s = system_.Get()) s->RemoveRope(*this);
}

void PhysicsRope::Describe(Reflect& r) {
    r.Field("hangingPoint", hangingPoint_);
    r.Field("end", end_);
    r.Field("restLength", restLength_);
    r.Field("particleCount", particleCount_);
    r.Field("radius", radius_, FieldRange::AtLeast(0));
    r.Field("collide", collide_);
}

void PhysicsRope::OnEnable() {
    if (PhysicsSystem* s = PhysicsSystem::Current()) s->AddRope(*this);
}

void PhysicsRope::OnDisable() {
    if (PhysicsSystem* s = system_.Get()) s->RemoveRope(*this);
}

Transform* PhysicsRope::hangingPoint() const {
    Transform* t = hangingPoint_.Get();
    return t ? t : &transform();
}

void PhysicsRope::SetHangingPoint(Transform* t) {
    hangingPoint_.Reset(t);
    // The ends are tied to bodies when the rope is created, so the next SyncRope() destroys it and
    // creates it again.
    rebuild_ = true;
}

void PhysicsRope::SetEnd(Transform* t) {
    end_.Reset(t);
    rebuild_ = true;
}

float PhysicsRope::restLength() const {
    if (const PhysicsSystem* s = system_.Get(); s && s->world().IsValid(id_)) return s->world().GetRopeRestLength(id_);
    // A negative field stands for the current distance: -1 with ends 3 apart gives 3.
    return restLength_ < 0 ? distance() : restLength_;
}

void PhysicsRope::SetRestLength(float length) {
    // Stored even without a live rope, since SyncRope() creates the rope from this field.
    restLength_ = std::max(length, 0.0f);
    if (PhysicsSystem* s = system_.Get(); s && s->world().IsValid(id_)) s->world().SetRopeRestLength(id_, restLength_);
}

float PhysicsRope::distance() const {
    if (const PhysicsSystem* s = system_.Get(); s && s->world().IsValid(id_)) return s->world().GetRopeDistance(id_);
    const Transform* e = end_.Get();
    return e ? glm::length(e->position() - hangingPoint()->position()) : 0.0f;
}

const std::vector<Vec3>& PhysicsRope::points() const {
    // The return type is a reference, so the empty answer needs an object that outlives the call.
    static const std::vector<Vec3> kNone;
    if (const PhysicsSystem* s = system_.Get(); s && s->world().IsValid(id_)) return s->world().GetRopePoints(id_);
    return kNone;
}

void PhysicsRope::SetCollide(bool on) {
    collide_ = on;
    if (PhysicsSystem* s = system_.Get(); s && s->world().IsValid(id_)) s->world().SetRopeCollision(id_, on);
}

}  // namespace pl
