/*
 * Looks up a manager singleton on each call and forwards the request, keeping no state of its own,
 * so the calls need no set order and hold no pointer that a scene change could leave stale. A
 * missing manager turns into a skipped call or a fallback: variant 1, false or an empty name. The
 * name getters pair with LoadScene, which ignores an empty name. ShowVideoLook works on the passed
 * button instead of a manager.
 */
#include "meta/ResultsCalls.h"

#include "core/LoadSceneManager.h"
#include "core/PlayerConfigManager.h"
#include "core/UIManager.h"
#include "presentation/AudioManager.h"
#include "scene/GameObject.h"
#include "scene/Transform.h"
#include "services/GameBridge.h"
#include "services/SDK_Event.h"

namespace plumbline {

void ResultsCalls::PlaySound(SoundEffects effect, float volume) {
    if (AudioManager* audio = AudioManager::Instance()) audio->PlaySoundEffect_Coomon(effect, volume);
}

void ResultsCalls::PlayClick() { PlaySound(SoundEffects::ClickBtnUI, 1.f); }

void ResultsCalls::MissionCustom(int name, int level, int place) {
    if (GameBridge* bridge = GameBridge::Instance())
        if (SDK_Event* ev = bridge->sDK_Event.Get()) ev->Mission_Custom(name, level, place);
}

int ResultsCalls::LevelVariant() {
    if (PlayerConfigManager* config = PlayerConfigManager::Instance()) return config->GetSorderIndex();
    return kOrdinaryVariant;
}

void ResultsCalls::ShowBanner() {
    if (GameBridge* bridge = GameBridge::Instance()) bridge->OnClickShowBanner();
}

void ResultsCalls::ShowHidePanel(const std::string& name, bool show) {
    if (UIManager* ui = UIManager::Instance()) ui->ShowHidePanel(name, show, UIManager::kTweenStateDefault);
}

void ResultsCalls::LoadScene(const std::string& sceneName) {
    // An empty name is what the getters below give without a loader, so their result can be passed
    // straight in.
    if (sceneName.empty()) return;
    if (LoadSceneManager* loader = LoadSceneManager::Instance()) loader->LoadSceneDirect(sceneName);
}

std::string ResultsCalls::LevelSceneName() {
    if (LoadSceneManager* loader = LoadSceneManager::Instance()) return loader->GetLevelId_SceneIndex();
    return {};
}

std::string ResultsCalls::BonusSceneName() {
    if (LoadSceneManager* loader = LoadSceneManager::Instance()) return loader->GetBonusLevel_SceneName();
    return {};
}

bool ResultsCalls::CanPlayVideo() {
    GameBridge* bridge = GameBridge::Instance();
    return bridge && bridge->SureIsCanPlayVedio();
}

void ResultsCalls::ShowVideoLook(pl::Transform* button, bool ready) {
    if (!button) return;
    // The children are picked by position, so their order under the button matters: with ready
    // true, child 0 is hidden and child 1 shown.
    if (pl::Transform* notReady = button->GetChild(0)) notReady->gameObject().SetActive(!ready);
    if (pl::Transform* readyLook = button->GetChild(1)) readyLook->gameObject().SetActive(ready);
}

}  // namespace plumbline
