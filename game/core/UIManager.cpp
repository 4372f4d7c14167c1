/*
 * Finds panels by object name and switches them on or off. Awake fills mPanleDic from the direct
 * children, FindPanel reads it first and adds what it finds later, and ShowHidePanel goes through
 * FindPanel for each request.
 */
#include "core/UIManager.h"

#include "core/UIBase.h"
#include "scene/Reflect.h"
#include "scene/World.h"

namespace plumbline {

void UIManager::Awake() {
    Singleton<UIManager>::Awake();
    if (isKeeppingExist) world().DontDestroyOnLoad(&gameObject());
    for (pl::Transform* child : transform().children()) {
        pl::GameObject& panel = child->gameObject();
        if (panel.GetComponent<UIBase>()) mPanleDic[panel.name()] = pl::Ref<pl::GameObject>(&panel);
    }
}

pl::GameObject* UIManager::FindPanel(const std::string& panelName) {
    if (auto it = mPanleDic.find(panelName); it != mPanleDic.end())
        if (pl::GameObject* panel = it->second.Get()) return panel;
    // Reached for a name not yet registered, or one whose reference no longer resolves; the entry
    // is then overwritten with the child found now.
    pl::Transform* child = transform().Find(panelName);
    if (!child) return nullptr;
    mPanleDic[panelName] = pl::Ref<pl::GameObject>(&child->gameObject());
    return &child->gameObject();
}

void UIManager::ShowHidePanel(const std::string& panelName, bool showOrHide, int tweenState) {
    pl::GameObject* panel = FindPanel(panelName);
    if (!panel) {
        pl::log::Warn("{}{}", kPanelNotFoundLog, panelName);
        return;
    }
    // Showing ignores tweenState; it matters for hiding only.
    if (showOrHide) {
        panel->SetActive(true);
        return;
    }
    if (tweenState == kTweenStateSelfHideA || tweenState == kTweenStateSelfHideB) return;
    panel->SetActive(false);
}

void UIManager::Describe(pl::Reflect& r) {
    r.Field("isKeeppingExist", isKeeppingExist);
    r.Field("atlas_local", atlas_local);
}

}  // namespace plumbline
