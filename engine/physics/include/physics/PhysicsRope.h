#pragma once
// A rope that hangs from `hangingPoint` and holds `end`. Each end is tied to the rigid body its
// transform moves with, at the transform's position; an end whose transform has no rigid body
// is tied to that position in the world and follows the transform. The rope never lets its ends
// be farther apart than its rest length and never pushes; its drawn chain of particles sags
// while it is slack. The rest length is set through a RopeCursor.
//
// Scene data fields: hangingPoint (defaults to the rope's own transform), end, restLength
// (negative: the distance between the ends when the rope first takes hold), particleCount,
// radius, collide (the chain lies on colliders that have a RopeCollider).
#include <vector>

#include "base/Object.h"
#include "physics/PhysicsTypes.h"
#include "scene/Component.h"

namespace pl {

class PhysicsSystem;
class Transform;

class PhysicsRope : public Component {
    PL_COMPONENT(PhysicsRope)
public:
    ~PhysicsRope() override;
    void Describe(Reflect& r) override;
    void OnEnable() override;
    void OnDisable() override;

    Transform* hangingPoint() const;
    void SetHangingPoint(Transform* t);
    Transform* end() const { return end_.Get(); }
    void SetEnd(Transform* t);

    float restLength() const;
    // In effect from the next physics step.
    void SetRestLength(float length);
    // Straight distance between the two ends now.
    float distance() const;
    // The drawn chain, hanging point first; empty until the rope takes hold.
    const std::vector<Vec3>& points() const;
    bool collide() const { return collide_; }
    void SetCollide(bool on);

    // The world rope once it holds, else null.
    RopeId id() const { return id_; }

private:
    friend class PhysicsSystem;
    Ref<Transform> hangingPoint_;
    Ref<Transform> end_;
    float restLength_ = kRestLengthFromPose;
    int particleCount_ = kDefaultRopeParticles;
    float radius_ = kDefaultRopeRadius;
    bool collide_ = false;

    Ref<PhysicsSystem> system_;
    RopeId id_;
    BodyId anchorBody_;
    BodyId endBody_;
    uint64_t anchorVersion_ = 0;
    uint64_t endVersion_ = 0;
    bool rebuild_ = false;  // an end was swapped: tie the rope again at the next step
};

}  // namespace pl
