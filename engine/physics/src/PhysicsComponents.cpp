/*
 * Hands the module's component types to the shared ComponentRegistry in one call: the rigid body,
 * the shape colliders, the joint and the rope types. A new component type of this module needs a
 * line here to be registered with them.
 */
#include "physics/PhysicsComponents.h"

#include "physics/BoxCollider.h"
#include "physics/CapsuleCollider.h"
#include "physics/FixedJoint.h"
#include "physics/MeshCollider.h"
#include "physics/PhysicsRope.h"
#include "physics/Rigidbody.h"
#include "physics/RopeBodyLink.h"
#include "physics/RopeCollider.h"
#include "physics/RopeCursor.h"
#include "physics/SphereCollider.h"
#include "scene/ComponentRegistry.h"

namespace pl {

void RegisterPhysicsComponents() {
    ComponentRegistry& r = ComponentRegistry::Instance();
    r.Register<Rigidbody>();
    r.Register<BoxCollider>();
    r.Register<SphereCollider>();
    r.Register<CapsuleCollider>();
    r.Register<MeshCollider>();
    r.Register<FixedJoint>();
    r.Register<PhysicsRope>();
    r.Register<RopeCursor>();
    r.Register<RopeBodyLink>();
    r.Register<RopeCollider>();
}

}  // namespace pl
