/*
 * Ties a scene component to its body in the physics world. The component keeps its own copy of the
 * settings: setters store the value first and then push it to the body, if World() finds one.
 * MakeDef builds a body definition from those same fields, so a setting changed while no body
 * exists is still carried into the next definition. Motion getters prefer the body and fall back
 * to the stored field or the transform. Forces and sleep requests are not stored, so without a
 * body they are dropped.
 */
#include "physics/Rigidbody.h"

#include "base/Log.h"
#include "physics/PhysicsSystem.h"
#include "physics/RopeBodyLink.h"
#include "scene/GameObject.h"
#include "physics/Collider.h"
#include "scene/Reflect.h"

namespace pl {

// Normally OnDisable has let go already; this covers components freed without it.
Rigidbody::~Rigidbody() {
    if (PhysicsSystem* s = system_.Get()) s->Forget(*this);
}

void Rigidbody::Describe(Reflect& r) {
    r.Field("mass", mass_, FieldRange::AtLeast(0));
    r.Field("drag", drag_, FieldRange::AtLeast(0));
    r.Field("angularDrag", angularDrag_, FieldRange::AtLeast(0));
    r.Field("useGravity", useGravity_);
    r.Field("isKinematic", isKinematic_);
    r.Field("freezeRotation", freezeRotation_);
    r.Field("velocity", velocity_);
    r.Field("angularVelocity", angularVelocity_);
    r.Method("Sleep", &Rigidbody::Sleep);
    r.Method("WakeUp", &Rigidbody::WakeUp);
}

void Rigidbody::OnEnable() {
    if (PhysicsSystem* s = PhysicsSystem::Current()) {
        s->AddBody(*this);
        return;
    }
    // The flag is static and so shared by all bodies: the first one to fail names its object, and
    // the rest stay quiet.
    static bool warned = false;  // once: scenes loaded without physics have many bodies
    if (!warned) log::Warn("Rigidbody on '{}': no physics system is running; bodies do not move", gameObject().name());
    warned = true;
}

void Rigidbody::OnDisable() {
    if (PhysicsSystem* s = system_.Get()) s->RemoveBody(*this);
}

PhysicsWorld* Rigidbody::World() const {
    PhysicsSystem* s = system_.Get();
    // The system and the id are checked on every call, so a stale id gives null and is never
    // passed on. Callers must test the result and should not keep it.
    return s && s->world().IsValid(id_) ? &s->world() : nullptr;
}

BodyDef Rigidbody::MakeDef() const {
    BodyDef d = DefaultBodyDef();
    d.type = isKinematic_ ? BodyType::Kinematic : BodyType::Dynamic;
    d.pose = {transform().position(), transform().rotation()};
    d.mass = mass_;
    d.useGravity = useGravity_;
    d.linearDamping = drag_;
    d.angularDamping = angularDrag_;
    d.fixedRotation = freezeRotation_;
    d.linearVelocity = velocity_;
    d.angularVelocity = angularVelocity_;
    const RopeBodyLink* link = GetComponent<RopeBodyLink>();
    // Read here as well as in RefreshRopeLink, because a refresh that ran before the body existed
    // had nothing to change.
    d.kinematicForRope = link && link->holds();
    d.userData = PackHandle(handle());
    return d;
}

void Rigidbody::SetMass(float mass) {
    mass_ = mass;
    if (PhysicsWorld* w = World()) {
        try {
            // A mass the world rejects with std::invalid_argument ends as a log line naming the
            // object; the exception does not reach the caller.
            w->SetMass(id_, mass);
        } catch (const std::invalid_argument& e) {
            log::Error("Rigidbody on '{}': {}", gameObject().name(), e.what());
        }
    }
}

void Rigidbody::SetDrag(float drag) {
    drag_ = drag;
    // The world takes both dampings in one call, so the unchanged angular value is passed along to
    // keep it.
    if (PhysicsWorld* w = World()) w->SetDamping(id_, drag_, angularDrag_);
}

void Rigidbody::SetAngularDrag(float drag) {
    angularDrag_ = drag;
    if (PhysicsWorld* w = World()) w->SetDamping(id_, drag_, angularDrag_);
}

void Rigidbody::SetUseGravity(bool use) {
    useGravity_ = use;
    if (PhysicsWorld* w = World()) w->SetUseGravity(id_, use);
}

void Rigidbody::SetIsKinematic(bool kinematic) {
    if (isKinematic_ == kinematic) return;
    isKinematic_ = kinematic;
    // A transform moved just before the switch still reaches the body at the next step.
    if (PhysicsWorld* w = World()) w->SetBodyType(id_, kinematic ? BodyType::Kinematic : BodyType::Dynamic);
}

Vec3 Rigidbody::velocity() const {
    const PhysicsWorld* w = World();
    return w ? w->GetLinearVelocity(id_) : velocity_;
}

void Rigidbody::SetVelocity(const Vec3& v) {
    velocity_ = v;
    if (PhysicsWorld* w = World()) w->SetLinearVelocity(id_, v);
}

Vec3 Rigidbody::angularVelocity() const {
    const PhysicsWorld* w = World();
    return w ? w->GetAngularVelocity(id_) : angularVelocity_;
}

void Rigidbody::SetAngularVelocity(const Vec3& v) {
    angularVelocity_ = v;
    if (PhysicsWorld* w = World()) w->SetAngularVelocity(id_, v);
}

Vec3 Rigidbody::position() const {
    const PhysicsWorld* w = World();
    return w ? w->GetPose(id_).position : transform().position();
}

Quat Rigidbody::rotation() const {
    const PhysicsWorld* w = World();
    return w ? w->GetPose(id_).rotation : transform().rotation();
}

Vec3 Rigidbody::worldCenterOfMass() const {
    const PhysicsWorld* w = World();
    return w ? w->GetCenterOfMass(id_) : transform().position();
}

void Rigidbody::AddForce(const Vec3& force, ForceMode mode) {
    if (PhysicsWorld* w = World()) w->AddForce(id_, force, mode);
}

void Rigidbody::Sleep() {
    if (PhysicsWorld* w = World()) w->SetAwake(id_, false);
}

void Rigidbody::WakeUp() {
    if (PhysicsWorld* w = World()) w->SetAwake(id_, true);
}

bool Rigidbody::IsSleeping() const {
    const PhysicsWorld* w = World();
    // False without a body, and also for a kinematic one, whatever its awake state in the world.
    return w && !isKinematic_ && !w->IsAwake(id_);
}

void Rigidbody::RefreshRopeLink() {
    const RopeBodyLink* link = GetComponent<RopeBodyLink>();
    // A missing link counts as not held. The hold goes to the world separately and leaves
    // isKinematic_ alone, so releasing the rope does not lose the component's own setting.
    if (PhysicsWorld* w = World()) w->SetKinematicForRope(id_, link && link->holds());
}

}  // namespace pl
