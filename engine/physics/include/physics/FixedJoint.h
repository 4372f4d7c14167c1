#pragma once
// Holds its object's rigid body to another (connectedBody) or, without one, to the world, in
// the relative pose they have when the joint takes hold: at the first physics step after it is
// enabled or its connected body changes. Scene data field: connectedBody.
#include "base/Object.h"
#include "physics/PhysicsTypes.h"
#include "physics/Rigidbody.h"
#include "scene/Component.h"

namespace pl {

class PhysicsSystem;

class FixedJoint : public Component {
    PL_COMPONENT(FixedJoint)
public:
    ~FixedJoint() override;
    void Describe(Reflect& r) override;
    void OnEnable() override;
    void OnDisable() override;

    Rigidbody* connectedBody() const { return connectedBody_.Get(); }
    void SetConnectedBody(Rigidbody* body) { connectedBody_.Reset(body); }
    // The world joint once it holds, else null.
    JointId id() const { return id_; }

private:
    friend class PhysicsSystem;
    Ref<Rigidbody> connectedBody_;

    Ref<PhysicsSystem> system_;
    JointId id_;
    BodyId heldA_;
    BodyId heldB_;
};

}  // namespace pl
