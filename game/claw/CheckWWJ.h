#pragma once
// The trigger zone under the claw: it keeps the balls inside it in order of entry and
// highlights the highest of them, the one a grab would take. Ties keep the earlier ball.
#include <vector>

#include "base/Object.h"
#include "core/Singleton.h"

namespace pl { class Collider; }

namespace plumbline {

class WWJBall;

class CheckWWJ : public Singleton<CheckWWJ> {
    PL_COMPONENT(CheckWWJ)
public:
    std::vector<pl::Ref<pl::Collider>> colliderList;

    // The highest ball in the zone, or nullptr.
    pl::Collider* CurrentCollider() const { return currentCollider.Get(); }
    // Switches the zone's collider on or off; off forgets every ball (outlines stay as they are).
    void CheckControll(bool isNeedCheck);

    void OnTriggerEnter(pl::Collider& other) override;
    void OnTriggerExit(pl::Collider& other) override;
    void Describe(pl::Reflect& r) override;

private:
    bool Listed(const pl::Collider& c) const;
    // Makes the highest listed collider, starting the scan from `candidate`, the current one.
    void Elect(pl::Collider* candidate);
    static void Outline(pl::Collider* c, bool show);

    pl::Ref<pl::Collider> currentCollider;
};

}  // namespace plumbline
