/*
 * OnEnable has two paths, chosen by isFirst: the first activation sets up the controller and
 * switches the object off, and later ones open the trigger for gathering and schedule step 2.
 * OnTriggerEnter collects loads into garbageList, which WaitRelease walks once the controller
 * reports the put-down. The controller therefore has to exist before the first activation.
 */
#include "level/components/HelpMagnetFunc.h"

#include "base/Log.h"
#include "core/StringManager.h"
#include "level/GameManager.h"
#include "physics/Collider.h"
#include "physics/Rigidbody.h"
#include "scene/GameObject.h"
#include "scene/Reflect.h"
#include "scene/Transform.h"
#include "tween/Tweens.h"

namespace plumbline {

void HelpMagnetFunc::Describe(pl::Reflect& r) {
    r.Field("garbageList", garbageList);
    r.Field("isCanColloison", isCanColloison);
    r.Field("isFirst", isFirst);
}

void HelpMagnetFunc::OnEnable() {
    GameManager* gm = GameManager::Instance();
    if (isFirst) {
        isCanColloison = false;
        // Cleared before the object is switched off, so the next activation takes the gathering
        // path below.
        isFirst = false;
        if (gm) {
            gm->SetisNeedDirectEnterStep2WhenFinishStep1(false);
            gm->SetIsNeedInitCartransWhenFinishFirstStep(false);
        } else {
            // The controller must wake first, or step 2 would start without the magnet.
            pl::log::Error("HelpMagnetFunc on '{}': no level controller yet; place the magnet after the GameManager",
                           gameObject().name());
        }
        gameObject().SetActive(false);
        return;
    }
    isCanColloison = true;
    StartRoutine("WaitEnterFirstStep2", WaitEnterFirstStep2());
    // Once is enough: each activation adding a handler would drop the load's persons twice.
    if (gm && !subscribed_) {
        gm->GameStateChangeEvent.Add(this, &HelpMagnetFunc::HandleGameStateEvent);
        subscribed_ = true;
    }
}

// Removes the handler only if it was added, so the controller's event keeps no pointer to a
// destroyed magnet.
void HelpMagnetFunc::OnDestroy() {
    if (GameManager* gm = GameManager::Instance(); gm && subscribed_)
        gm->GameStateChangeEvent.Remove(this, &HelpMagnetFunc::HandleGameStateEvent);
    subscribed_ = false;
}

bool HelpMagnetFunc::Holds(const pl::Transform& t) const {
    for (const auto& g : garbageList)
        if (g.Get() == &t) return true;
    return false;
}

void HelpMagnetFunc::OnTriggerEnter(pl::Collider& other) {
    if (!isCanColloison || !other.gameObject().CompareTag(kTagPlayer)) return;
    pl::Transform& t = other.transform();
    // A load that enters again, or with a second collider on the same transform, is recorded once.
    if (Holds(t)) return;
    garbageList.emplace_back(&t);
    pl::Transform* place = StringManager::FindChildByName(&transform(), t.gameObject().name());
    if (!place) return;  // held all the same, and dropped with the others
    t.SetParent(place, true);
    // The target is the local origin of the holding place, so the load settles exactly on it in
    // half a second.
    pl::Tweens::LocalMove(t, pl::Vec3(0), kGatherTime);
    pl::Tweens::LocalRotate(t, pl::Vec3(0), kGatherTime);
}

void HelpMagnetFunc::HandleGameStateEvent(StateType type) {
    // The first step's put-down, JustCompetePutDown_1, is a different state and releases nothing.
    if (type != StateType::JustCompetePutDown) return;
    if (gameObject().activeInHierarchy()) StartRoutine("WaitRelease", WaitRelease());
    else pl::log::Warn("HelpMagnetFunc on '{}': put down while switched off; nothing is released", gameObject().name());
}

pl::Routine HelpMagnetFunc::WaitEnterFirstStep2() {
    co_await pl::Wait(kEnterStep2Wait);
    if (GameManager* gm = GameManager::Instance()) gm->EnterStep2_Manua();
    co_await pl::Wait(kAfterStep2Wait);
}

pl::Routine HelpMagnetFunc::WaitRelease() {
    co_await pl::NextFrame();
    for (const auto& g : garbageList) {
        // A load may have been destroyed since it was gathered, which leaves an empty entry.
        if (!g) continue;
        // A gather tween still running would keep pulling the load to its holding place after
        // physics takes over.
        pl::Tweens::KillTweensOf(g.Get());
        if (auto* rb = g->gameObject().GetComponent<pl::Rigidbody>()) rb->SetIsKinematic(false);
        // Every shape, not only a box: a carried person with a capsule would otherwise drop
        // through the ground.
        std::vector<pl::Collider*> shapes;
        g->gameObject().GetComponents(shapes);
        for (pl::Collider* shape : shapes) shape->SetIsTrigger(false);
    }
}

}  // namespace plumbline
