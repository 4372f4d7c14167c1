/*
 * Writes the hint that fits the level's tool and the language into the Text on the same object.
 * OnEnable writes it at once and leaves a mark; the next LateUpdate writes it a second time and
 * clears the mark, so later frames cost nothing.
 */
#include "level/components/StartHint.h"

#include "level/GameManager.h"
#include "scene/GameObject.h"
#include "scene/Reflect.h"
#include "services/GameBridge.h"
#include "ui/Text.h"

namespace plumbline {

void StartHint::Describe(pl::Reflect& r) {
    r.Field("text_ropes", text_ropes);
    r.Field("text_ropes_zh", text_ropes_zh);
    r.Field("text_crane", text_crane);
    r.Field("text_crane_zh", text_crane_zh);
    r.Field("text_plane", text_plane);
    r.Field("text_plane_zh", text_plane_zh);
}

const std::string& StartHint::TextFor(ToolType tool, bool chinese) const {
    switch (tool) {
        case ToolType::KuangZi:
        case ToolType::JiaZi: return chinese ? text_crane_zh : text_crane;
        case ToolType::Plane: return chinese ? text_plane_zh : text_plane;
        // Sucker and hook levels come here, and so would any tool added later.
        default: return chinese ? text_ropes_zh : text_ropes;
    }
}

void StartHint::OnEnable() {
    Apply();
    pending_ = true;
}

void StartHint::LateUpdate() {
    if (!pending_) return;
    pending_ = false;
    Apply();
}

void StartHint::Apply() {
    auto* text = gameObject().GetComponent<pl::Text>();
    GameManager* gm = GameManager::Instance();
    if (!text || !gm) return;
    const GameBridge* bridge = GameBridge::Instance();
    // Without a bridge the language counts as not Chinese, so the plain text is used.
    text->SetText(TextFor(gm->levelType, bridge && bridge->IsChineseLanguage()));
}

}  // namespace plumbline
