#pragma once
// The registry of a scene's panels by object name: the direct children of the manager's object
// that carry a UIBase, entered when the manager is created, and any other child by that name on
// its first request. Panels are shown and hidden by name.
#include <map>
#include <memory>
#include <string>

#include "core/Singleton.h"
#include "render/SpriteAtlas.h"
#include "scene/Resources.h"

namespace pl { class GameObject; }

namespace plumbline {

class UIManager : public Singleton<UIManager> {
    PL_COMPONENT(UIManager)
public:
    static constexpr const char* kPanelNotFoundLog = "PANEL CanNot  Found:";
    // Panels that hide themselves by their own animation are asked to hide with these states.
    static constexpr int kTweenStateSelfHideA = 1;
    static constexpr int kTweenStateSelfHideB = 2;
    // What every caller passes: hiding deactivates the panel at once.
    static constexpr int kTweenStateDefault = 3;

    bool isKeeppingExist = false;
    std::map<std::string, pl::Ref<pl::GameObject>> mPanleDic;
    // Sprites of the Chinese-language variant (see UIBase).
    pl::Asset<pl::SpriteAtlas> atlas_local;

    // Shows (activates) or hides the named panel. Hiding with tweenState 1 or 2 leaves the panel
    // active, as it hides itself; any other state deactivates it. An unknown name logs and does
    // nothing.
    void ShowHidePanel(const std::string& panelName, bool showOrHide, int tweenState);
    // The registered (or newly found) panel object, or nullptr.
    pl::GameObject* FindPanel(const std::string& panelName);

    void Awake() override;
    void Describe(pl::Reflect& r) override;
};

}  // namespace plumbline
