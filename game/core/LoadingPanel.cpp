/*
 * Fills the loading bar and decides when the level scene replaces the start scene.
 * SetIsCanChangeScene records that the data is ready, and Update opens the scene in a frame where
 * the bar is full as well. At the time cap Update stops the bar and starts the data load itself,
 * and the scene then opens from inside SetIsCanChangeScene. A ready signal before the cap also
 * starts reading the scene early, and a later Update prepares it. While the A/B chooser is open,
 * the bar waits for a confirming click.
 */
#include "core/LoadingPanel.h"

#include <string>
#include <utility>

#include "app/App.h"
#include "base/Log.h"
#include "core/GameData.h"
#include "core/LoadSceneManager.h"
#include "core/PlayerConfigManager.h"
#include "core/PlayerPrefs.h"
#include "core/StringManager.h"
#include "presentation/AudioManager.h"
#include "scene/Reflect.h"
#include "scene/World.h"
#include "services/GameBridge.h"
#include "time/Time.h"

namespace plumbline {

namespace {
pl::Ref<LoadingPanel> g_instance;
constexpr int kDefaultABValue = 0;

// Any value other than 0 counts as on: a stored 5 becomes 0, and the next press gives 1.
int Switched(int value) { return value == 0 ? 1 : 0; }

void StartLoadData() {
    if (GameData* data = GameData::Instance()) {
        data->StartLoadData();
    } else {
        pl::log::Error("LoadingPanel: no GameData to load");
    }
}
}  // namespace

LoadingPanel* LoadingPanel::Instance() { return g_instance.Get(); }

void LoadingPanel::Awake() { g_instance.Reset(this); }

void LoadingPanel::OnDestroy() {
    // Only the registered panel clears the reference, so an older panel destroyed after a newer
    // one woke leaves the newer one in place.
    if (g_instance.Get() == this) g_instance.Reset();
}

void LoadingPanel::Start() {
    UIBase::Start();
    GameBridge* bridge = GameBridge::Instance();
    isDebugForZarn = bridge && bridge->IsDebugForZarn;
    ShowFill();
    if (isDebugForZarn && transHealthPanel) world().InstantiateTemplate(transHealthPanel.name, &transform());

    if (bridge && bridge->IsNeedOpenABTestPanel) {
        if (pl::GameObject* panel = abTrans.Get()) panel->SetActive(true);
        // Update returns before it advances the timer too, so the time cap does not run while the
        // tester chooses.
        isNeedUpdateProgress = false;
        // Starting from the stored values means that confirming without a switch writes the same
        // values back.
        currentABValue = PlayerPrefs::GetInt(StringManager::player_ab, kDefaultABValue);
        currentABValue_bonus = PlayerPrefs::GetInt(StringManager::bonus_ab, kDefaultABValue);
        ShowABValues();
    } else if (pl::GameObject* panel = abTrans.Get()) {
        // The bar runs; PlayerConfigManager starts the data loading on its own.
        panel->SetActive(false);
    }
}

void LoadingPanel::Update() {
    // Not in the first frame: the loading screen shows before anything is prepared behind it.
    // A headless run draws nothing, so nothing is prepared.
    if (!levelAhead_.empty() && pl::Time::frameCount() > kFramesBeforePrepare) {
        const pl::App* app = pl::App::Current();
        if (app && !app->options().headless) world().PrepareScene(levelAhead_);
        // Cleared in a headless run as well, so one ready signal leads to at most one preparation.
        levelAhead_.clear();
    }
    if (!isNeedUpdateProgress) return;
    const float dt = pl::Time::deltaTime();
    // At the default 0.3 per second the bar is full after about 3.3 seconds, which leaves some 1.7
    // seconds of waiting for data before the cap of 5.
    currentProgressValue += currentAddSpeed * dt;
    timer += dt;
    if (timer >= kMaxLoadingTime) {
        // Forcing the load opens the level through SetIsCanChangeScene.
        isArriveMaxTime = true;
        // Both flags change before the load starts, so a ready signal raised within that call
        // already finds isArriveMaxTime set and opens the level.
        isNeedUpdateProgress = false;
        StartLoadData();
        return;
    }
    if (currentProgressValue >= kFullProgress) {
        // The bar is held at full while the data is missing; the timer keeps running towards the
        // cap.
        currentProgressValue = kFullProgress;
        if (isCanChangeScene) {
            // The scene is replaced only at the end of the frame, so stopping here keeps a further
            // Update from asking for it again.
            isNeedUpdateProgress = false;
            ChangeLevel();
        }
    }
    ShowFill();
}

void LoadingPanel::SetIsCanChangeScene(bool flag) {
    isCanChangeScene = flag;
    // The level's file is read while the bar still fills; its meshes and pictures go to the GPU
    // at the next frame, so its first frame uploads none of them.
    if (flag && !isArriveMaxTime) {
        levelAhead_ = LevelSceneAhead();
        if (!levelAhead_.empty()) world().PreloadScene(levelAhead_);
    }
    if (isArriveMaxTime) ChangeLevel();
}

std::string LoadingPanel::LevelSceneAhead() const {
    // Follows the same order of choice as ChangeLevelScene, but only looks at the requested scene
    // and leaves the taking to that method.
    if (pl::App* app = pl::App::Current(); app && !app->requestedScene().empty()) return app->requestedScene();
    LoadSceneManager* loader = LoadSceneManager::Instance();
    return loader ? loader->LevelSceneAhead() : std::string();
}

void LoadingPanel::OnClickBtn(int btnIndex) {
    if (AudioManager* audio = AudioManager::Instance()) audio->PlaySoundEffect_Coomon(SoundEffects::ClickBtnUI, 1.f);
    if (btnIndex == kSwitchLevelVariantBtn) {
        currentABValue = Switched(currentABValue);
        if (pl::Text* t = text_show.Get()) t->SetText(std::to_string(currentABValue));
        return;
    }
    if (btnIndex == kSwitchBonusVariantBtn) {
        currentABValue_bonus = Switched(currentABValue_bonus);
        ShowABValues();
        return;
    }
    // Reached by a confirming button: the bar goes on from where it stood.
    isNeedUpdateProgress = true;
    if (pl::GameObject* panel = abTrans.Get()) panel->SetActive(false);
    if (PlayerConfigManager* config = PlayerConfigManager::Instance()) {
        // The variants go in before the load starts, so whatever the load reads from
        // PlayerConfigManager is already the tester's choice.
        config->SetSorderIndex(currentABValue, currentABValue_bonus);
    } else {
        pl::log::Error("LoadingPanel: no PlayerConfigManager to store the A/B values");
    }
    StartLoadData();
}

void LoadingPanel::ChangeLevel() { ChangeLevelScene(); }

void LoadingPanel::ChangeLevelScene() {
    LoadSceneManager* loader = LoadSceneManager::Instance();
    if (!loader) {
        pl::log::Error("LoadingPanel: no LoadSceneManager to open the level");
        return;
    }
    // A scene asked for on the command line opens instead of the stored level's, once.
    if (pl::App* app = pl::App::Current()) {
        if (std::string asked = app->TakeRequestedScene(); !asked.empty()) {
            loader->LoadSceneDirect(asked);
            return;
        }
    }
    GameData* data = GameData::Instance();
    const bool bonus = data && data->CurrentIsInBonusState();
    // Without GameData the normal level is chosen. Unlike the lookup in LevelSceneAhead, these two
    // report a missing table row as a failed load.
    loader->LoadSceneDirect(bonus ? loader->GetBonusLevel_SceneName() : loader->GetLevelId_SceneIndex());
}

void LoadingPanel::ShowABValues() {
    if (pl::Text* t = text_show.Get()) t->SetText(std::to_string(currentABValue));
    if (pl::Text* t = text_show_bonus.Get()) t->SetText(std::to_string(currentABValue_bonus));
}

void LoadingPanel::ShowFill() {
    if (pl::UiImage* bar = barImage.Get()) bar->fillAmount = currentProgressValue;
}

void LoadingPanel::Describe(pl::Reflect& r) {
    UIBase::Describe(r);
    r.Field("barImage", barImage);
    r.Field("currentProgressValue", currentProgressValue);
    r.Field("currentAddSpeed", currentAddSpeed);
    r.Field("isNeedUpdateProgress", isNeedUpdateProgress);
    r.Field("isCanChangeScene", isCanChangeScene);
    r.Field("timer", timer);
    r.Field("isArriveMaxTime", isArriveMaxTime);
    r.Field("isDebugForZarn", isDebugForZarn);
    r.Field("text_show", text_show);
    r.Field("text_show_bonus", text_show_bonus);
    r.Field("abTrans", abTrans);
    r.Field("currentABValue", currentABValue);
    r.Field("currentABValue_bonus", currentABValue_bonus);
    r.Field("transHealthPanel", transHealthPanel);
    r.Method("SetIsCanChangeScene", &LoadingPanel::SetIsCanChangeScene);
    r.Method("OnClickBtn", &LoadingPanel::OnClickBtn);
    r.Method("ChangeLevel", &LoadingPanel::ChangeLevel);
    r.Method("ChangeLevelScene", &LoadingPanel::ChangeLevelScene);
}

}  // namespace plumbline
