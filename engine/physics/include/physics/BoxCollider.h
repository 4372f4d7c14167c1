#pragma once
// A box collider. Scene data fields: center, size (full edge lengths), isTrigger.
#include "physics/Collider.h"

namespace pl {

class BoxCollider : public Collider {
    PL_COMPONENT(BoxCollider)
public:
    void Describe(Reflect& r) override;
    Vec3 size() const { return size_; }
    void SetSize(const Vec3& s);

protected:
    void FillShape(ColliderDef& def) const override;

private:
    Vec3 size_{kDefaultBoxSize};
};

}  // namespace pl
