#pragma once
// The clip: two jaws that turn about their local z axes to close on a load and back to open.
#include "base/Object.h"
#include "scene/Component.h"
#include "scene/Transform.h"

namespace plumbline {

class JiaZiControl : public pl::Component {
    PL_COMPONENT(JiaZiControl)
public:
    float actionTime = 0.5f;
    float angle = 50.f;
    pl::Ref<pl::Transform> trans_left;
    pl::Ref<pl::Transform> tran_right;

    void Describe(pl::Reflect& r) override;

    // `close` true closes the jaws, false opens them, each over `actionTime`.
    void Open(bool close);
};

}  // namespace plumbline
