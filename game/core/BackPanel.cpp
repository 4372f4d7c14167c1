/*
 * Handles a back button: a press plays a click, may be reported to analytics, then requests the
 * level's scene and deactivates the panel. The audio, data, bridge and loader instances are looked
 * up on each press and may be absent; of these, only a missing loader stops the return.
 */
#include "core/BackPanel.h"

#include "base/Log.h"
#include "core/GameData.h"
#include "core/LoadSceneManager.h"
#include "presentation/AudioManager.h"
#include "scene/GameObject.h"
#include "scene/Reflect.h"
#include "services/GameBridge.h"
#include "services/SDK_Event.h"

namespace plumbline {

void BackPanel::Describe(pl::Reflect& r) {
    UIBase::Describe(r);
    r.Field("backPlace", backPlace);
    r.Method("OnClickBtn", &BackPanel::OnClickBtn);
}

void BackPanel::OnClickBtn(int btnIndex) {
    if (AudioManager* audio = AudioManager::Instance())
        audio->PlaySoundEffect_Coomon(SoundEffects::ClickBtnUI, kClickVolume);
    if (btnIndex != kBtnBack) return;
    GameData* data = GameData::Instance();
    if (backPlace != kNoPlace && data)
        if (GameBridge* bridge = GameBridge::Instance())
            if (SDK_Event* events = bridge->sDK_Event.Get())
                events->Mission_Custom(SDK_Event::kBackSkinOrHome, data->LevelID(), backPlace);
    ReturnToLevel();
}

void BackPanel::ReturnToLevel() {
    LoadSceneManager* loader = LoadSceneManager::Instance();
    if (!loader) {
        pl::log::Error("BackPanel '{}': no LoadSceneManager to return to the level", gameObject().name());
        return;
    }
    GameData* data = GameData::Instance();
    // Without a store the player counts as outside the bonus state, so the ordinary level scene is
    // requested.
    const bool bonus = data && data->CurrentIsInBonusState();
    const std::string scene = bonus ? loader->GetBonusLevel_SceneName() : loader->GetLevelId_SceneIndex();
    // Leaving here keeps the panel active, so the button can be pressed again.
    if (scene.empty()) return;  // the loader has logged why
    loader->LoadSceneDirect(scene);
    gameObject().SetActive(false);
}

}  // namespace plumbline
