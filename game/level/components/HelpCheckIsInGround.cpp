/*
 * Turns trigger contacts with objects tagged kTagDeath into the controller's fail flag, true on
 * entry and false on exit; other tags are ignored, and without a controller nothing is set.
 */
#include "level/components/HelpCheckIsInGround.h"

#include "level/GameManager.h"
#include "physics/Collider.h"
#include "scene/GameObject.h"

namespace plumbline {

void HelpCheckIsInGround::OnTriggerEnter(pl::Collider& other) {
    if (!other.gameObject().CompareTag(kTagDeath)) return;
    if (GameManager* gm = GameManager::Instance()) gm->SetIsIsinfailState(true);
}

void HelpCheckIsInGround::OnTriggerExit(pl::Collider& other) {
    if (!other.gameObject().CompareTag(kTagDeath)) return;
    if (GameManager* gm = GameManager::Instance()) gm->SetIsIsinfailState(false);
}

}  // namespace plumbline
