#pragma once
// A shark that swims off once the player touches it: the first "Player" contact arms it, and
// when the watched animated object has turned into the last quarter (270..360 degrees about y)
// the shark stops its animation and glides forward.
#include "base/Object.h"
#include "scene/Component.h"

namespace pl {
class BoxCollider;
class Transform;
}  // namespace pl

namespace plumbline {

class Shark : public pl::Component {
    PL_COMPONENT(Shark)
public:
    static constexpr const char* kPlayerTag = "Player";
    static constexpr float kTurnMin = 270.f;  // degrees, exclusive
    static constexpr float kTurnMax = 360.f;  // degrees, exclusive
    static constexpr float kSwimDistance = 20.f;
    static constexpr float kSwimTime = 8.f;

    pl::Ref<pl::BoxCollider> co;
    pl::Ref<pl::Transform> sharkTrans, checkTrans;
    bool isNeedCheckFly = false;

    void Describe(pl::Reflect& r) override;
    void OnTriggerEnter(pl::Collider& other) override;
    void Update() override;
};

}  // namespace plumbline
