#pragma once
// Makes its object a physics body: dynamic (moved by the simulation, its transform written
// back each step) or kinematic (moved by its transform, pushing what it meets). Colliders on
// the object and on its children that have no rigid body of their own belong to it.
//
// Scene data fields: mass, drag, angularDrag, useGravity, isKinematic, freezeRotation (the body
// never turns while dynamic), velocity and angularVelocity (radians per second; starting values).
// Methods: Sleep, WakeUp.
#include "base/Object.h"
#include "physics/PhysicsTypes.h"
#include "scene/Component.h"

namespace pl {

class PhysicsSystem;
class PhysicsWorld;

class Rigidbody : public Component {
    PL_COMPONENT(Rigidbody)
public:
    ~Rigidbody() override;
    void Describe(Reflect& r) override;
    void OnEnable() override;
    void OnDisable() override;

    float mass() const { return mass_; }
    void SetMass(float mass);
    float drag() const { return drag_; }
    void SetDrag(float drag);
    float angularDrag() const { return angularDrag_; }
    void SetAngularDrag(float drag);
    bool useGravity() const { return useGravity_; }
    void SetUseGravity(bool use);
    bool isKinematic() const { return isKinematic_; }
    bool freezeRotation() const { return freezeRotation_; }
    // Switches between kinematic and dynamic where the body is now.
    void SetIsKinematic(bool kinematic);

    Vec3 velocity() const;
    void SetVelocity(const Vec3& v);
    Vec3 angularVelocity() const;
    void SetAngularVelocity(const Vec3& w);
    // The body's pose and centre of mass in the world.
    Vec3 position() const;
    Quat rotation() const;
    Vec3 worldCenterOfMass() const;

    void AddForce(const Vec3& force, ForceMode mode = ForceMode::Force);
    // Stops the body until something touches or wakes it.
    void Sleep();
    void WakeUp();
    bool IsSleeping() const;

    // The world body while enabled in a running system, else null.
    BodyId id() const { return id_; }
    // Re-reads the RopeBodyLink on this object (it calls this when it changes).
    void RefreshRopeLink();

private:
    friend class PhysicsSystem;
    PhysicsWorld* World() const;
    BodyDef MakeDef() const;

    float mass_ = kDefaultMass;
    float drag_ = 0.0f;
    float angularDrag_ = kDefaultAngularDamping;
    bool useGravity_ = true;
    bool isKinematic_ = false;
    bool freezeRotation_ = false;
    Vec3 velocity_{0.0f};
    Vec3 angularVelocity_{0.0f};

    Ref<PhysicsSystem> system_;
    BodyId id_;
    uint64_t syncedVersion_ = 0;  // transform version the body last agreed with
    bool wroteBack_ = false;
};

}  // namespace pl
