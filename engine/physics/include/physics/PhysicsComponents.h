#pragma once
// Registers the physics components with the scene layer by the names scene data uses:
// Rigidbody, BoxCollider, SphereCollider, CapsuleCollider, MeshCollider, FixedJoint,
// PhysicsRope, RopeCursor, RopeBodyLink, RopeCollider.
namespace pl {

void RegisterPhysicsComponents();

}  // namespace pl
