/*
 * Runs one prize ball: an outline switched from outside, and for a gift box a tip that appears
 * after a delay and follows the ball. Start launches the routine that shows the tip, Update moves
 * it, and HidePop ends both.
 */
#include "claw/WWJBall.h"

#include "render/Material.h"
#include "render/MeshRenderer.h"
#include "scene/GameObject.h"
#include "scene/Reflect.h"
#include "scene/Transform.h"
#include "services/GameBridge.h"
#include "tween/Tweens.h"

namespace plumbline {

void WWJBall::Describe(pl::Reflect& r) {
    r.Field("curentBallType", curentBallType);
    r.Field("isShowOutLine", isShowOutLine);
    r.Field("isNeedFollow", isNeedFollow);
    r.Field("trans_pop", trans_pop);
    r.Method("SetOutLine", &WWJBall::SetOutLine);
    r.Method("HidePop", &WWJBall::HidePop);
}

void WWJBall::Start() {
    if (curentBallType == BallType::GiftBox) StartRoutine("WaitShowPop", WaitShowPop());
}

pl::Routine WWJBall::WaitShowPop() {
    co_await pl::Wait(kPopDelay);
    pl::Transform* pop = transform().GetChild(kPopChild);
    if (!pop) co_return;
    trans_pop.Reset(pop);
    const GameBridge* bridge = GameBridge::Instance();
    // Without a GameBridge the English sign is shown.
    const bool chinese = bridge && bridge->IsChineseLanguage();
    if (pl::Transform* signs = pop->GetChild(kPopSignsChild))
        if (pl::Transform* sign = signs->GetChild(chinese ? kChineseSign : kEnglishSign))
            sign->gameObject().SetActive(true);
    pop->SetLocalScale(pl::Vec3(0.f));
    // Detached from the ball, the tip stays upright while the ball rolls; Update then has to copy
    // the position across. It starts at scale zero so that activating it shows nothing before the
    // tween grows it.
    pop->SetParent(nullptr);
    pop->SetRotation(pl::Quat(1.f, 0.f, 0.f, 0.f));
    pop->gameObject().SetActive(true);
    pl::Tweens::Scale(*pop, 1.f, kPopScaleTime);
    isNeedFollow = true;
}

void WWJBall::Update() {
    if (!isNeedFollow) return;
    if (pl::Transform* pop = trans_pop.Get()) pop->SetPosition(transform().position());
}

void WWJBall::HidePop() {
    isNeedFollow = false;
    if (pl::Transform* pop = trans_pop.Get()) pl::Tweens::Scale(*pop, 0.f, kPopScaleTime);
}

// The flag is stored even when the ball has no renderer or material to show it.
void WWJBall::SetOutLine(bool isShow) {
    isShowOutLine = isShow;
    if (auto* mr = gameObject().GetComponent<pl::MeshRenderer>())
        if (pl::Material* m = mr->material()) m->SetFloat(pl::Material::kOutline, isShow ? kOutlineShown : kOutlineHidden);
}

}  // namespace plumbline
