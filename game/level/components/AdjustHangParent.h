#pragma once
// Moves its object under another parent when the scene starts, keeping the world pose.
#include "base/Object.h"
#include "scene/Component.h"
#include "scene/Transform.h"

namespace plumbline {

class AdjustHangParent : public pl::Component {
    PL_COMPONENT(AdjustHangParent)
public:
    pl::Ref<pl::Transform> trans_targetParent;

    void Describe(pl::Reflect& r) override;
    void Start() override;
};

}  // namespace plumbline
