#include "level/components/HelpCollisionSuccess.h"

#include "level/GameManager.h"
#include "physics/Collider.h"
#include "scene/GameObject.h"
#include "scene/Reflect.h"

namespace plumbline {

void HelpCollisionSuccess::Describe(pl::Reflect& r) { r.Field("checkTag", checkTag); }

void HelpCollisionSuccess::OnTriggerEnter(pl::Collider& other) {
    if (!other.gameObject().CompareTag(checkTag)) return;
    // A load falling through the zone after a failure does not win the level.
    GameManager* gm = GameManager::Instance();
    if (gm && !IsLevelDecided(gm->GameState())) gm->ForceSuccess(&transform());
}

}  // namespace plumbline
