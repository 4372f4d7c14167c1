#pragma once
// Base of the collider components. A collider belongs to the rigid body on its object or its
// nearest ancestor; without one it is static, placed where its transform is (and moved with
// it). Its shape is measured in its object's frame and scaled by the object's world scale; its
// layer is its object's layer.
//
// Scene data fields of every collider: center, isTrigger (and the component's enabled flag).
#include "base/Object.h"
#include "physics/PhysicsTypes.h"
#include "scene/Component.h"

namespace pl {

class PhysicsSystem;
class Rigidbody;

class Collider : public Component {
public:
    ~Collider() override;
    void Describe(Reflect& r) override;
    void OnEnable() override;
    void OnDisable() override;

    bool isTrigger() const { return isTrigger_; }
    void SetIsTrigger(bool trigger);
    // Offset of the shape's centre in the object's frame (scaled with the object).
    Vec3 center() const { return center_; }
    void SetCenter(const Vec3& c);
    // The rigid body this collider moves with, or nullptr when it is static.
    Rigidbody* attachedRigidbody() const { return attached_.Get(); }

    // The world collider while enabled in a running system, else null.
    ColliderId id() const { return id_; }
    // Sends the collider to the world again (after a change the world cannot see, such as a
    // RopeCollider switched on).
    void Refresh();
    // The shape as the world gets it, posed in the frame `bodyPose` (the body it belongs to).
    ColliderDef MakeDef(const Pose& bodyPose) const;

protected:
    // Fills the shape type and measures, in the object's frame before scaling.
    virtual void FillShape(ColliderDef& def) const = 0;

private:
    friend class PhysicsSystem;

    Vec3 center_{0.0f};
    bool isTrigger_ = false;

    Ref<PhysicsSystem> system_;
    ColliderId id_;
    BodyId body_;
    bool ownsBody_ = false;  // a static body made for this collider alone
    Ref<Rigidbody> attached_;
    uint64_t syncedVersion_ = 0;
    int syncedLayer_ = 0;
    bool failed_ = false;  // the world refused the shape; retried when a field changes
};

// The user data a world object carries for a component, and back.
uint64_t PackHandle(Handle h);
Handle UnpackHandle(uint64_t data);

}  // namespace pl
