/*
 * Tracks the balls inside a trigger volume and keeps the outline on the highest one. Enter and
 * exit events edit the list and then call Elect, which moves the outline and currentCollider
 * together. CheckControll switches the volume on for aiming and off for a grab.
 */
#include "claw/CheckWWJ.h"

#include <algorithm>

#include "claw/WWJBall.h"
#include "physics/Collider.h"
#include "scene/GameObject.h"
#include "scene/Reflect.h"
#include "scene/Transform.h"

namespace plumbline {

void CheckWWJ::Describe(pl::Reflect& r) {
    r.Field("colliderList", colliderList);
    r.Field("currentCollider", currentCollider);
    r.Method("CheckControll", &CheckWWJ::CheckControll);
}

bool CheckWWJ::Listed(const pl::Collider& c) const {
    return std::any_of(colliderList.begin(), colliderList.end(), [&](const auto& r) { return r.Get() == &c; });
}

void CheckWWJ::OnTriggerEnter(pl::Collider& other) {
    if (!other.gameObject().CompareTag(WWJBall::kBallTag) || Listed(other)) return;
    colliderList.emplace_back(&other);
    // The scan starts from the first listed ball, so a newcomer only takes the light when it is
    // strictly higher: at equal heights the ball that came first stays lit.
    Elect(colliderList.front().Get());
}

void CheckWWJ::OnTriggerExit(pl::Collider& other) {
    if (!other.gameObject().CompareTag(WWJBall::kBallTag) || !Listed(other)) return;
    // Sweeps out emptied references along with the leaving ball, so the front() used below is a
    // live collider.
    std::erase_if(colliderList, [&](const auto& r) { return r.Get() == &other || !r; });
    Outline(&other, false);
    if (colliderList.empty()) {
        currentCollider.Reset();
        return;
    }
    Elect(colliderList.front().Get());
}

// With heights 1.0, 1.4 and 1.4 in order of entry the scan ends on the second ball, because an
// equal height does not replace it. An unchanged winner returns before any outline is touched.
void CheckWWJ::Elect(pl::Collider* candidate) {
    for (const auto& ref : colliderList) {
        pl::Collider* c = ref.Get();
        if (c && candidate && c->transform().position().y > candidate->transform().position().y) candidate = c;
    }
    if (candidate == currentCollider.Get()) return;
    Outline(candidate, true);
    Outline(currentCollider.Get(), false);
    currentCollider.Reset(candidate);
}

void CheckWWJ::Outline(pl::Collider* c, bool show) {
    if (!c) return;
    if (auto* ball = c->gameObject().GetComponent<WWJBall>()) ball->SetOutLine(show);
}

void CheckWWJ::CheckControll(bool isNeedCheck) {
    if (auto* zone = gameObject().GetComponent<pl::Collider>()) zone->SetEnabled(isNeedCheck);
    if (!isNeedCheck) {
        currentCollider.Reset();
        colliderList.clear();
    }
}

}  // namespace plumbline
