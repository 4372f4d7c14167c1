#pragma once
// The physics world: bodies with colliders, fixed joints and ropes, simulated on Bullet in fixed
// steps. Steps are deterministic: the same calls in the same order give the same trajectory.
// Contacts are collected during a step and read after it (Events()); nothing calls back into
// the world while it is half updated.
#include <memory>
#include <optional>
#include <vector>

#include "physics/CollisionMatrix.h"
#include "physics/PhysicsTypes.h"

namespace pl {

class PhysicsWorld {
public:
    explicit PhysicsWorld(const WorldDef& def = DefaultWorldDef());
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // --- Stepping -------------------------------------------------------------------------
    // Adds dt to the time owed and runs as many whole fixed steps as it covers (at most
    // maxStepsPerCall; the rest is dropped). Returns the number of steps run.
    int Step(float dt);
    // Runs exactly one fixed step.
    void StepFixed();
    // Contact changes of the last Step/StepFixed call, in the order they happened; exits caused
    // by disabling or removing colliders since the previous call come first.
    const std::vector<ContactEvent>& Events() const;
    float FixedStep() const;
    // Simulated seconds run so far.
    double Time() const;
    void SetGravity(const Vec3& g);
    Vec3 Gravity() const;

    // --- Layers ---------------------------------------------------------------------------
    // Replaces the layer matrix; existing pairs are filtered again.
    void SetCollisionMatrix(const CollisionMatrix& matrix);
    const CollisionMatrix& Matrix() const;

    // --- Bodies ---------------------------------------------------------------------------
    BodyId CreateBody(const BodyDef& def);
    // Destroys the body with its colliders, joints and ropes.
    void DestroyBody(BodyId body);
    bool IsValid(BodyId body) const;

    BodyType GetBodyType(BodyId body) const;
    // Switches static, kinematic or dynamic, keeping the pose; velocities restart at zero.
    void SetBodyType(BodyId body, BodyType type);
    Pose GetPose(BodyId body) const;
    // Teleports the body (no velocity results from the jump) and wakes it.
    void SetPose(BodyId body, const Pose& pose);
    // Moves a kinematic body to `pose` over the steps of the next Step call, with the velocity
    // that takes it there, so it pushes what it meets and a per-frame target moves it smoothly.
    void SetKinematicTarget(BodyId body, const Pose& pose);
    float GetMass(BodyId body) const;
    void SetMass(BodyId body, float mass);
    // Drag rates per second (see BodyDef).
    void SetDamping(BodyId body, float linear, float angular);
    bool GetUseGravity(BodyId body) const;
    void SetUseGravity(BodyId body, bool use);
    Vec3 GetLinearVelocity(BodyId body) const;
    void SetLinearVelocity(BodyId body, const Vec3& v);
    Vec3 GetAngularVelocity(BodyId body) const;
    // Ignored by bodies with fixed rotation.
    void SetAngularVelocity(BodyId body, const Vec3& w);
    // Applies `force` at the centre of mass of a dynamic body during the next step (Force,
    // Acceleration) or at once (Impulse, VelocityChange); wakes it.
    void AddForce(BodyId body, const Vec3& force, ForceMode mode = ForceMode::Force);
    // World position of the centre of mass (the volume-weighted centre of the solid colliders).
    Vec3 GetCenterOfMass(BodyId body) const;
    bool IsAwake(BodyId body) const;
    // Sleeping stops the body (velocities zero) until something touches or wakes it.
    void SetAwake(BodyId body, bool awake);
    bool IsKinematicForRope(BodyId body) const;
    // Marks the body as held for every rope attached to it: ropes follow it and never pull it.
    void SetKinematicForRope(BodyId body, bool held);
    uint64_t GetBodyUserData(BodyId body) const;
    void SetBodyUserData(BodyId body, uint64_t data);

    // --- Colliders ------------------------------------------------------------------------
    ColliderId CreateCollider(BodyId body, const ColliderDef& def);
    // Removes the collider; anything it touched gets an exit event.
    void DestroyCollider(ColliderId collider);
    bool IsValid(ColliderId collider) const;
    // Replaces the collider's geometry, flags and layer with `def` (tag and user data too).
    void SetColliderDef(ColliderId collider, const ColliderDef& def);
    const ColliderDef& GetColliderDef(ColliderId collider) const;
    // Disabling takes the collider out of the world (exit events for what it touched).
    void SetColliderEnabled(ColliderId collider, bool enabled);
    void SetColliderTrigger(ColliderId collider, bool isTrigger);
    void SetColliderLayer(ColliderId collider, int layer);
    void SetColliderRopeCollision(ColliderId collider, bool on);
    BodyId GetColliderBody(ColliderId collider) const;
    // All colliders of a body, in creation order.
    std::vector<ColliderId> GetBodyColliders(BodyId body) const;

    // --- Joints ---------------------------------------------------------------------------
    JointId CreateFixedJoint(const FixedJointDef& def);
    void DestroyJoint(JointId joint);
    bool IsValid(JointId joint) const;

    // --- Ropes ----------------------------------------------------------------------------
    RopeId CreateRope(const RopeDef& def);
    void DestroyRope(RopeId rope);
    bool IsValid(RopeId rope) const;
    // Sets the rest length (clamped at zero), in effect from the next step; wakes the ends.
    void SetRopeRestLength(RopeId rope, float length);
    float GetRopeRestLength(RopeId rope) const;
    // Present straight distance between the rope's two ends.
    float GetRopeDistance(RopeId rope) const;
    Vec3 GetRopeAnchorPosition(RopeId rope) const;
    Vec3 GetRopeEndPosition(RopeId rope) const;
    // Moves where the rope is tied: a point in the anchor (end) body's frame, or a world point
    // when that end has no body. In effect from the next step.
    void SetRopeAnchorPoint(RopeId rope, const Vec3& point);
    void SetRopeEndPoint(RopeId rope, const Vec3& point);
    // Turns the drawing chain's collision with colliders on or off.
    void SetRopeCollision(RopeId rope, bool on);
    // The drawing chain, anchor first, end last.
    const std::vector<Vec3>& GetRopePoints(RopeId rope) const;
    const RopeDef& GetRopeDef(RopeId rope) const;

    // --- Queries --------------------------------------------------------------------------
    // Nearest collider hit by the ray within maxDistance whose layer is in layerMask; triggers
    // count when hitTriggers is set. Disabled colliders are never hit.
    std::optional<RayHit> CastRay(const Ray& ray, float maxDistance = kInfiniteDistance,
                                  uint32_t layerMask = kAllLayers, bool hitTriggers = true) const;

    size_t BodyCount() const;
    size_t ColliderCount() const;
    size_t JointCount() const;
    size_t RopeCount() const;

    struct Impl;

private:
    std::unique_ptr<Impl> impl_;
};

}  // namespace pl
