#pragma once
// A capsule collider along the object's X, Y or Z axis (direction 0, 1 or 2); height is end to
// end, caps included. Scene data fields: center, radius, height, direction, isTrigger.
#include "physics/Collider.h"

namespace pl {

class CapsuleCollider : public Collider {
    PL_COMPONENT(CapsuleCollider)
public:
    static constexpr int kAxisY = 1;

    void Describe(Reflect& r) override;
    float radius() const { return radius_; }
    void SetRadius(float r);
    float height() const { return height_; }
    void SetHeight(float h);
    int direction() const { return direction_; }
    void SetDirection(int axis);

protected:
    void FillShape(ColliderDef& def) const override;

private:
    float radius_ = kDefaultSphereRadius;
    float height_ = kDefaultCapsuleHeight;
    int direction_ = kAxisY;
};

}  // namespace pl
