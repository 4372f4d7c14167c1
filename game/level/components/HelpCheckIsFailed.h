#pragma once
// Fails the level when a watched object tips over: once the angle between its up direction and
// a reference's exceeds the limit, the failure object is shown and the controller fails the
// level without releasing the rope ends. It fires once, and not once the level is decided: a
// load let go after a win may well fall over.
#include "base/Object.h"
#include "scene/Component.h"

namespace plumbline {

class HelpCheckIsFailed : public pl::Component {
    PL_COMPONENT(HelpCheckIsFailed)
public:
    static constexpr float kMaxTiltDegrees = 45.f;  // exceeding it fails; exactly this does not
    // Float rounding of a pose set to exactly the limit reads a few millidegrees over it.
    static constexpr float kAngleRounding = 1e-3f;

    pl::Ref<pl::Transform> trans_checkTar;
    pl::Ref<pl::Transform> trans_tar;
    pl::Ref<pl::Transform> trans_isNeedActive;
    bool isNeedCheck = true;

    void Describe(pl::Reflect& r) override;
    void Update() override;

    // Degrees between the up directions of the two objects.
    static float TiltBetween(const pl::Transform& a, const pl::Transform& b);
};

}  // namespace plumbline
