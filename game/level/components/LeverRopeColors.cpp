/*
 * Matches a lever console to the level's ropes by index. Start subscribes to the game state, runs
 * Apply to show, hide and paint the levers, and then spaces the shown ones once. Later state
 * changes only run Apply again, so painting is repeatable while spacing is not.
 */
#include "level/components/LeverRopeColors.h"

#include <algorithm>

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
    // The Rope colour counts only when mat_suckerPos is set; otherwise the RopeLine colour is
    // used, and a rope with neither gets a default Color.
    if (auto* r = rope.gameObject().GetComponent<Rope>(); r && r->mat_suckerPos) return r->color_ori;
    if (auto* line = rope.gameObject().GetComponent<RopeLine>()) return line->color;
    return pl::Color{};
}

void LeverRopeColors::Start() {
    gameManager_.Reset(GameManager::Instance());
    if (GameManager* gm = gameManager_.Get()) gm->GameStateChangeEvent.Add(this, &LeverRopeColors::HandleGameStateChangeEvent);
    // Apply must come first, because SpaceShownLevers tells shown levers from hidden ones by their
    // active flag.
    Apply();
    SpaceShownLevers();
}

void LeverRopeColors::SpaceShownLevers() {
    OptionFloor* floor = gameObject().GetComponent<OptionFloor>();
    if (!floor) return;
    std::vector<pl::Transform*> all, shown;
    for (const auto& ref : floor->optionSelectTransList)
        if (pl::Transform* lever = ref.Get()) {
            all.push_back(lever);
            if (lever->gameObject().activeSelf()) shown.push_back(lever);
        }
    // With no lever hidden, or none shown, the authored places stand.
    if (all.size() < 2 || shown.empty() || shown.size() == all.size()) return;
    float lo = all[0]->localPosition().x, hi = lo;
    for (const pl::Transform* t : all) {
        lo = std::min(lo, t->localPosition().x);
        hi = std::max(hi, t->localPosition().x);
    }
    // Levers at -2, 0 and 2 give spacing 2 and middle 0; with two shown they land at -1 and 1. A
    // second run would measure the moved levers and squeeze them closer, so only Start calls this.
    const float spacing = (hi - lo) / static_cast<float>(all.size() - 1);
    const float middle = (lo + hi) * 0.5f;
    // Keep the levers' order along the console.
    const float step = all.front()->localPosition().x <= all.back()->localPosition().x ? spacing : -spacing;
    for (size_t k = 0; k < shown.size(); ++k) {
        pl::Vec3 p = shown[k]->localPosition();
        p.x = middle + (static_cast<float>(k) - 0.5f * static_cast<float>(shown.size() - 1)) * step;
        shown[k]->SetLocalPosition(p);
    }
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
        // An index past the end of ropeList counts as no rope, which hides the lever.
        const pl::PhysicsRope* rope = i < gm->ropeList.size() ? gm->ropeList[i].Get() : nullptr;
        lever->gameObject().SetActive(rope != nullptr);
        if (!rope) continue;
        if (pl::Transform* knob = lever->GetChild(kKnobPart)) Paint(*knob, RopeColor(*rope));
    }
}

}  // namespace plumbline
