#include "level/components/LeverRopeColors.h"

#include "level/GameManager.h"
#include "level/RopeLine.h"
#include "level/components/OptionFloor.h"
#include "level/components/Rope.h"
#include "physics/PhysicsRope.h"
#include "render/MeshRenderer.h"
#include "scene/GameObject.h"
#include "scene/Transform.h"

namespace plumbline {

namespace {

// Every renderer of a model part, the skin's parts parented under it included.
void Paint(pl::Transform& part, const pl::Color& c) {
    if (auto* mr = part.gameObject().GetComponent<pl::MeshRenderer>()) mr->material()->SetColor(pl::Material::kColor, c);
    for (int i = 0; i < part.childCount(); ++i)
        if (pl::Transform* child = part.GetChild(i)) Paint(*child, c);
}

}  // namespace

pl::Color LeverRopeColors::RopeColor(const pl::PhysicsRope& rope) {
    if (auto* r = rope.gameObject().GetComponent<Rope>(); r && r->mat_suckerPos) return r->color_ori;
    if (auto* line = rope.gameObject().GetComponent<RopeLine>()) return line->color;
    return pl::Color{};
}

void LeverRopeColors::Start() {
    gameManager_.Reset(GameManager::Instance());
    if (GameManager* gm = gameManager_.Get()) gm->GameStateChangeEvent.Add(this, &LeverRopeColors::HandleGameStateChangeEvent);
    Apply();
}

void LeverRopeColors::OnDestroy() {
    if (GameManager* gm = gameManager_.Get()) gm->GameStateChangeEvent.Remove(this, &LeverRopeColors::HandleGameStateChangeEvent);
}

void LeverRopeColors::HandleGameStateChangeEvent(StateType type) {
    if (type == StateType::OptionFloor) Apply();
}

void LeverRopeColors::Apply() {
    GameManager* gm = gameManager_.Get();
    OptionFloor* floor = gameObject().GetComponent<OptionFloor>();
    if (!gm || !floor) return;
    // Only the lever console moves ropes one lever each.
    if (gm->levelType != ToolType::XiPan && gm->levelType != ToolType::GouZi) return;
    for (size_t i = 0; i < floor->optionSelectTransList.size(); ++i) {
        pl::Transform* lever = floor->optionSelectTransList[i].Get();
        if (!lever) continue;
        const pl::PhysicsRope* rope = i < gm->ropeList.size() ? gm->ropeList[i].Get() : nullptr;
        lever->gameObject().SetActive(rope != nullptr);
        if (!rope) continue;
        if (pl::Transform* knob = lever->GetChild(kKnobPart)) Paint(*knob, RopeColor(*rope));
    }
}

}  // namespace plumbline
