#pragma once
// Designer helpers bound to buttons or animation events: shifts a group of objects so the first
// lands on a target, and lays a new crane model over an old one part by part.
#include <vector>

#include "base/Object.h"
#include "scene/Component.h"
#include "scene/Transform.h"

namespace plumbline {

class MoveTransControl : public pl::Component {
    PL_COMPONENT(MoveTransControl)
public:
    pl::Ref<pl::Transform> tarPos;
    std::vector<pl::Ref<pl::Transform>> trans_willBeMovedList;
    pl::Ref<pl::Transform> crane_old, crane_new;

    void Describe(pl::Reflect& r) override;

    // Moves every entry by the offset that puts the first one on `tarPos`.
    void MoveTrans();
    // `crane_new` and each of its parts take the pose of the part of the same name in `crane_old`.
    void AlignCranes();
};

}  // namespace plumbline
