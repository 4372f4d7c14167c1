#pragma once
// Shows an object the first time its body hits something tagged "Death" (a splash, a warning
// sign), then switches itself off.
#include "base/Object.h"
#include "scene/Component.h"

namespace plumbline {

class ActiveWhenCollision : public pl::Component {
    PL_COMPONENT(ActiveWhenCollision)
public:
    static constexpr const char* kTagDeath = "Death";

    pl::Ref<pl::Transform> trans_active;

    void Describe(pl::Reflect& r) override;
    void OnCollisionEnter(pl::Collision& c) override;
};

}  // namespace plumbline
