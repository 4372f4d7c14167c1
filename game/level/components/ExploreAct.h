#pragma once
// An explosion: the explosive is detached to the scene root, its blast (first child) shown and
// its own mesh hidden, and the thrown object flies up and away from the camera.
#include "base/MathUtil.h"
#include "base/Object.h"
#include "scene/Component.h"

namespace pl { class Transform; }

namespace plumbline {

class ExploreAct : public pl::Component {
    PL_COMPONENT(ExploreAct)
public:
    static constexpr pl::Vec3 kThrowUp{0.f, 20.f, 0.f};
    static constexpr float kThrowTime = 2.f;

    pl::Ref<pl::Transform> TntTrans;
    pl::Ref<pl::Transform> exporeObs;

    void Describe(pl::Reflect& r) override;
    void Start() override;
};

}  // namespace plumbline
