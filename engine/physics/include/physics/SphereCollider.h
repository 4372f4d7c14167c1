#pragma once
// A sphere collider; its radius grows with the object's largest scale component.
// Scene data fields: center, radius, isTrigger.
#include "physics/Collider.h"

namespace pl {

class SphereCollider : public Collider {
    PL_COMPONENT(SphereCollider)
public:
    void Describe(Reflect& r) override;
    float radius() const { return radius_; }
    void SetRadius(float r);

protected:
    void FillShape(ColliderDef& def) const override;

private:
    float radius_ = kDefaultSphereRadius;
};

}  // namespace pl
