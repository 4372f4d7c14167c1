/*
 * Start plays a single sequence of detach, reveal and throw; without TntTrans nothing happens, and
 * without exporeObs the throw is left out.
 */
#include "level/components/ExploreAct.h"

#include "render/Camera.h"
#include "render/MeshRenderer.h"
#include "scene/GameObject.h"
#include "scene/Reflect.h"
#include "tween/Tweens.h"

namespace plumbline {

void ExploreAct::Describe(pl::Reflect& r) {
    r.Field("TntTrans", TntTrans);
    r.Field("exporeObs", exporeObs);
}

void ExploreAct::Start() {
    if (!TntTrans) return;
    TntTrans->SetParent(nullptr, true);
    if (TntTrans->childCount() > 0) TntTrans->GetChild(0)->gameObject().SetActive(true);
    if (auto* mesh = TntTrans->gameObject().GetComponent<pl::MeshRenderer>()) mesh->SetEnabled(false);
    if (!exporeObs) return;
    // World +Z stands in when there is no main camera, making the move (0, 20, 1) over two
    // seconds.
    pl::Vec3 forward{0, 0, 1};
    if (pl::Camera* cam = pl::Camera::main()) forward = cam->transform().forward();
    pl::Tweens::BlendableMoveBy(*exporeObs, kThrowUp + forward, kThrowTime);
}

}  // namespace plumbline
