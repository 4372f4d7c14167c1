#include "level/components/HelpCheckIsFailed.h"

#include <algorithm>
#include <cmath>

#include "level/GameManager.h"
#include "scene/GameObject.h"
#include "scene/Reflect.h"
#include "scene/Transform.h"

namespace plumbline {

void HelpCheckIsFailed::Describe(pl::Reflect& r) {
    r.Field("trans_checkTar", trans_checkTar);
    r.Field("trans_tar", trans_tar);
    r.Field("trans_isNeedActive", trans_isNeedActive);
    r.Field("isNeedCheck", isNeedCheck);
}

float HelpCheckIsFailed::TiltBetween(const pl::Transform& a, const pl::Transform& b) {
    const float c = std::clamp(glm::dot(glm::normalize(a.up()), glm::normalize(b.up())), -1.f, 1.f);
    return glm::degrees(std::acos(c));
}

void HelpCheckIsFailed::Update() {
    if (!isNeedCheck || !trans_checkTar || !trans_tar) return;
    if (TiltBetween(*trans_checkTar, *trans_tar) <= kMaxTiltDegrees + kAngleRounding) return;
    GameManager* gm = GameManager::Instance();
    if (gm && IsLevelDecided(gm->GameState())) return;
    isNeedCheck = false;
    // Without a failure object the check only stops, as a scene may use it to watch a tilt
    // that is harmless.
    if (!trans_isNeedActive) return;
    trans_isNeedActive->gameObject().SetActive(true);
    if (gm) gm->ForceFailed(false);
}

}  // namespace plumbline
