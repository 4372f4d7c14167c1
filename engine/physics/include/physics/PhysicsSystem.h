#pragma once
// Runs the physics world of the running scene. The app adds one as a system; tests make their
// own. The newest system is the current one, which physics components join when enabled.
//
// Each fixed step (after the FixedUpdate pass):
//   1. bodies take their transforms: kinematic ones move there over the step, dynamic or static
//      ones moved by code jump there; colliders follow changes of shape, offset, scale, layer
//      and parent; joints and ropes catch up with the bodies they hold;
//   2. the world steps;
//   3. dynamic bodies write their poses back to their transforms (parents before children);
//   4. OnTriggerEnter / OnTriggerExit / OnCollisionEnter go to every enabled component on both
//      objects (the collider's object, and its rigid body's object when that is another one).
#include <optional>
#include <vector>

#include "base/Object.h"
#include "physics/PhysicsSettings.h"
#include "physics/PhysicsWorld.h"
#include "physics/RaycastHit.h"
#include "scene/EngineSystem.h"

namespace pl {

class Collider;
class FixedJoint;
class GameObject;
class PhysicsRope;
class Rigidbody;
class Transform;

class PhysicsSystem : public Object, public EngineSystem {
public:
    explicit PhysicsSystem(const PhysicsSettings& settings = PhysicsSettings());
    ~PhysicsSystem() override;

    // The system physics components join, or nullptr when there is none.
    static PhysicsSystem* Current();
    // The project's settings: layer names from the scene's Layers, then Settings/Physics.yaml
    // under the asset roots when there is one. Throws DataError on a malformed file.
    static PhysicsSettings ProjectSettings();

    const char* name() const override { return "physics"; }
    // One fixed step of fixedDt seconds, as listed above.
    void FixedStep(float fixedDt) override;

    // Nearest collider on the ray within maxDistance on a layer of layerMask (triggers count).
    std::optional<RaycastHit> Raycast(const Ray& ray, float maxDistance = kInfiniteDistance,
                                      uint32_t layerMask = kAllLayers) const;

    PhysicsWorld& world() { return world_; }
    const PhysicsWorld& world() const { return world_; }

    // The collider component a world collider stands for, or nullptr once it is gone.
    Collider* ColliderOf(ColliderId id) const;

    // --- used by the physics components -----------------------------------------------
    void AddBody(Rigidbody& rb);
    // Removes the body; its colliders move to the next rigid body up, or become static.
    void RemoveBody(Rigidbody& rb);
    void AddCollider(Collider& c);
    void RemoveCollider(Collider& c);
    // Lets go of a component being freed without touching any other component.
    void Forget(Rigidbody& rb);
    void Forget(Collider& c);
    // Re-sends a collider whose own fields changed.
    void RefreshCollider(Collider& c);
    void AddJoint(FixedJoint& j);
    void RemoveJoint(FixedJoint& j);
    void AddRope(PhysicsRope& r);
    void RemoveRope(PhysicsRope& r);
    // The enabled rigid body a transform moves with: its own or its nearest ancestor's.
    Rigidbody* BodyOf(const Transform& t) const;

private:
    void SyncBodies();
    void SyncColliders();
    void SyncJoints();
    void SyncRopes();
    void WriteBack();
    void Deliver();

    void AttachCollider(Collider& c);
    void DetachCollider(Collider& c);
    void RehomeBranch(GameObject& root);
    void SyncRope(PhysicsRope& r);

    PhysicsWorld world_;
    std::vector<Rigidbody*> bodies_;
    std::vector<Collider*> colliders_;
    std::vector<FixedJoint*> joints_;
    std::vector<PhysicsRope*> ropes_;
    Handle previous_;  // current before this one, restored when this one goes
};

}  // namespace pl
