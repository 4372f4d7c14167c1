/*
 * Drives a person's animator and body, and reports a failed level. Animation calls go through
 * Ani(), which finds the animator on first use and keeps it. Both public body switches and the
 * basket contact end in SetBodyPhysical, so the rigid body and the collider change together.
 * Trigger contacts count only while isNeedCheckFail is set; the first one that fails the level
 * clears it. The report then reaches the level controller by name through the scene tree.
 */
#include "level/components/PlayerControl.h"

#include "physics/Collider.h"
#include "physics/Rigidbody.h"
#include "scene/GameObject.h"
#include "scene/Reflect.h"
#include "scene/Transform.h"
#include "scene/World.h"

namespace plumbline {
namespace {

// The level controller by its registered name, so this piece needs none of its headers.
pl::Component* FindInBranch(pl::Transform& t, const char* typeName) {
    // Depth first: the object itself is tried before its children, and the first match ends the
    // search.
    if (pl::Component* c = t.gameObject().GetComponentByName(typeName)) return c;
    for (pl::Transform* ch : t.children())
        if (pl::Component* c = FindInBranch(*ch, typeName)) return c;
    return nullptr;
}

// Walks the scene from every root on each call, which is acceptable for a rare event such as a
// failure but not for each frame. Gives nullptr when there is no current world.
pl::Component* FindLevelController() {
    pl::World* w = pl::World::CurrentOrNull();
    if (!w) return nullptr;
    for (pl::GameObject* root : w->roots())
        if (pl::Component* c = FindInBranch(root->transform(), "GameManager")) return c;
    return nullptr;
}

}  // namespace

void PlayerControl::Describe(pl::Reflect& r) {
    r.Field("ani", ani);
    r.Field("isNeedCheckFail", isNeedCheckFail);
    r.Method("PlayAni", &PlayerControl::PlayAni);
    r.Method("SpeedAnimator", &PlayerControl::SpeedAnimator);
    r.Method("DisableRigiAndCollider", &PlayerControl::DisableRigiAndCollider);
    r.Method("EnableRigiAndCollider", &PlayerControl::EnableRigiAndCollider);
}

void PlayerControl::Start() { Ani(); }

const char* PlayerControl::TriggerFor(AniType type) {
    switch (type) {
        case AniType::Idle: return kTriggerIdle;
        case AniType::Walk: return kTriggerWalk;
        case AniType::Win1: return kTriggerWin1;
        case AniType::Win2: return kTriggerWin2;
        default: return nullptr;
    }
}

void PlayerControl::PlayAni(AniType type) {
    pl::Animator* a = Ani();
    const char* trigger = TriggerFor(type);
    if (a && trigger) a->SetTrigger(trigger);
}

// Calls compound because the factor applies to the current speed: from 1, two calls with 2 give 4,
// and a later 0.5 gives 2. After a factor of 0 no further call can bring the speed back.
void PlayerControl::SpeedAnimator(float speed) {
    if (pl::Animator* a = Ani()) a->speed *= speed;
}

void PlayerControl::DisableRigiAndCollider() { SetBodyPhysical(false); }

void PlayerControl::EnableRigiAndCollider() { SetBodyPhysical(true); }

void PlayerControl::OnTriggerEnter(pl::Collider& other) {
    if (!isNeedCheckFail) return;
    const std::string& tag = other.gameObject().tag();
    if (tag == kTagBasket) {
        // Only the basket makes the body solid and dynamic, so the person comes to rest in it; a
        // death zone leaves the body as it was.
        SetBodyPhysical(true);
        // Cleared before the report, so further contacts return at the top and the level fails
        // once per arming.
        isNeedCheckFail = false;
        ReportFail();
    } else if (tag == kTagDeath) {
        isNeedCheckFail = false;
        ReportFail();
    }
}

pl::Animator* PlayerControl::Ani() {
    // The search runs again whenever the reference is empty, so an animator that was missing at
    // Start can still be picked up later.
    if (!ani) ani.Reset(GetComponentInChildren<pl::Animator>(true));
    return ani.Get();
}

void PlayerControl::SetBodyPhysical(bool physical) {
    if (auto* rb = gameObject().GetComponent<pl::Rigidbody>()) rb->SetIsKinematic(!physical);
    if (auto* col = gameObject().GetComponent<pl::Collider>()) col->SetIsTrigger(!physical);
}

void PlayerControl::ReportFail() {
    if (pl::Component* gm = FindLevelController()) gm->InvokeMethod("OnFail_KuangziOrJiaZi");
}

}  // namespace plumbline
