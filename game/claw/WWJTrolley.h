#pragma once
// The claw's trolley on the cabinet's rails: it stays at its own height under the rails and
// follows the carriage across them, and stretches its cable down to the carriage, which dips
// with the claw during a grab.
#include "base/Object.h"
#include "scene/Component.h"

namespace pl { class Transform; }

namespace plumbline {

class WWJTrolley : public pl::Component {
    PL_COMPONENT(WWJTrolley)
public:
    // Shorter than this, the cable is hidden (scale 0) rather than drawn inside the trolley.
    static constexpr float kMinCable = 0.01f;

    pl::Ref<pl::Transform> follow;
    // A model one unit long along its y axis, centred; scaled to the gap.
    pl::Ref<pl::Transform> cable;

    void LateUpdate() override;
    void Describe(pl::Reflect& r) override;
};

}  // namespace plumbline
