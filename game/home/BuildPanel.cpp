/*
 * Drives the build scene's buttons and coin display. InitBtnState asks BuildManager for the next
 * price and chooses between a coin button, a video button and none; OnClickBtn acts on that stored
 * choice. Coin payment leads straight to StartBuild, while a video gets there through the bridge's
 * callback. BuildManager's completion event then brings the button back with a fresh price. Data
 * and upgrade events are followed only while the panel is enabled, bridge callbacks from Start
 * until OnDestroy.
 */
#include "home/BuildPanel.h"

#include "base/Log.h"
#include "core/GameData.h"
#include "core/LoadSceneManager.h"
#include "home/BuildManager.h"
#include "presentation/AudioManager.h"
#include "scene/GameObject.h"
#include "scene/Reflect.h"
#include "scene/Transform.h"
#include "services/GameBridge.h"
#include "services/SDK_Event.h"
#include "tween/Tweens.h"
#include "ui/Text.h"

namespace plumbline {

namespace {
void SetShown(pl::Transform* t, bool on) {
    if (t) t->gameObject().SetActive(on);
}
}  // namespace

void BuildPanel::Describe(pl::Reflect& r) {
    UIBase::Describe(r);
    r.Field("build_white", build_white);
    r.Field("money_white_trans", money_white_trans);
    r.Field("text_money", text_money);
    r.Field("loadingTrans", loadingTrans);
    r.Field("videoTrans", videoTrans);
    r.Field("text_allCoin", text_allCoin);
    r.Method("OnClickBtn", &BuildPanel::OnClickBtn);
}

pl::Transform* BuildPanel::ButtonGroup() const { return build_white ? build_white->parent() : nullptr; }

void BuildPanel::Start() {
    UIBase::Start();
    if (GameBridge* bridge = GameBridge::Instance()) {
        bridge->CallBackEvent.Add(this, &BuildPanel::HandleEventCallBackEvent);
        // Remembers that the handler was added, so OnDestroy on a panel that never started, or
        // found no bridge, removes nothing.
        bridgeSubscribed_ = true;
    }
}

void BuildPanel::OnDestroy() {
    if (!bridgeSubscribed_) return;
    if (GameBridge* bridge = GameBridge::Instance()) bridge->CallBackEvent.Remove(this, &BuildPanel::HandleEventCallBackEvent);
    bridgeSubscribed_ = false;
}

void BuildPanel::OnEnable() {
    if (pl::Transform* group = ButtonGroup()) {
        // StartBuild shrinks the group to zero and InitBtnState may deactivate it, so both are
        // undone before the state is worked out again.
        group->SetLocalScale(pl::Vec3(1));
        group->gameObject().SetActive(true);
    }
    if (GameData* data = GameData::Instance()) data->GameDataChangeEvent.Add(this, &BuildPanel::HandGameDataChangeEvent);
    ShowCoins();
    if (BuildManager* build = BuildManager::Instance()) build->UpgrageEvent.Add(this, &BuildPanel::HandUpgradeEvent);
    InitBtnState();
}

void BuildPanel::OnDisable() {
    if (GameData* data = GameData::Instance()) data->GameDataChangeEvent.Remove(this, &BuildPanel::HandGameDataChangeEvent);
    if (BuildManager* build = BuildManager::Instance()) build->UpgrageEvent.Remove(this, &BuildPanel::HandUpgradeEvent);
}

void BuildPanel::InitBtnState() {
    // Starts from the coin look with both video marks hidden; the polling routine shows one of
    // them when a video is needed.
    isUseCoinUnlock = true;
    SetShown(loadingTrans.Get(), false);
    SetShown(videoTrans.Get(), false);
    BuildManager* build = BuildManager::Instance();
    // Without a manager the panel behaves as if everything were built.
    coinNumUpgrade = build ? build->GetUnLockCoinNum() : BuildManager::kAllBuilt;
    if (coinNumUpgrade <= BuildManager::kAllBuilt) {
        SetShown(ButtonGroup(), false);
        return;
    }
    // The all-built value has already returned, so a negative number here is kPayByVideo and has
    // no price to print.
    if (coinNumUpgrade < 0) isUseCoinUnlock = false;
    else if (text_money) text_money->SetText(std::to_string(coinNumUpgrade));
    GameData* data = GameData::Instance();
    const int coins = data ? data->CoinAllNum() : 0;
    // Hidden when a coin price is out of reach, as on the first step with 80 coins and a price of
    // 100. For a video the price is -1, which a balance of 0 already meets.
    SetShown(build_white.Get(), coins >= coinNumUpgrade);
    SetShown(text_money ? &text_money->transform() : nullptr, isUseCoinUnlock);
    SetShown(money_white_trans.Get(), isUseCoinUnlock);
    if (!isUseCoinUnlock) {
        // Stopping first keeps a single poll running when the state is set up again.
        StopRoutine("WaitCircleCheckAds");
        StartRoutine("WaitCircleCheckAds", WaitCircleCheckAds());
    }
}

// Asks the bridge once per kAdsPollInterval and swaps the loading mark for the video mark when a
// video is available. It ends there, so isCanPlayVedio keeps its value until a failed or closed
// video starts the poll again.
pl::Routine BuildPanel::WaitCircleCheckAds() {
    while (true) {
        GameBridge* bridge = GameBridge::Instance();
        isCanPlayVedio = bridge && bridge->SureIsCanPlayVedio();
        SetShown(loadingTrans.Get(), !isCanPlayVedio);
        SetShown(videoTrans.Get(), isCanPlayVedio);
        if (isCanPlayVedio) co_return;
        co_await pl::Wait(kAdsPollInterval);
    }
}

void BuildPanel::StartBuild() {
    if (BuildManager* build = BuildManager::Instance()) build->Upgrade();
    // The group shrinks out of sight during the show; HandUpgradeEvent scales it back.
    if (pl::Transform* group = ButtonGroup()) pl::Tweens::Scale(*group, 0.f, kPopTime);
}

void BuildPanel::OnClickBtn(int btnIndex) {
    if (AudioManager* audio = AudioManager::Instance()) audio->PlaySoundEffect_Coomon(SoundEffects::ClickBtnUI, kClickVolume);
    GameData* data = GameData::Instance();
    if (btnIndex == kBtnBuild) {
        BuildManager* build = BuildManager::Instance();
        // A show in progress keeps the button away; a tap during its shrink builds nothing more.
        if (!build || build->Upgrading() || !data) return;
        if (isUseCoinUnlock) {
            // The balance is read again because it may have changed since the price was shown.
            if (coinNumUpgrade < 0 || data->CoinAllNum() < coinNumUpgrade) return;
            // Payment comes before the show: 250 coins at a price of 100 leave 150.
            data->SetCoinAllNum(data->CoinAllNum() - coinNumUpgrade);
            StartBuild();
            return;
        }
        GameBridge* bridge = GameBridge::Instance();
        if (!bridge || !isCanPlayVedio) return;
        // HandleEventCallBackEvent builds on this type, so it is set before the video is asked
        // for.
        bridge->SetVedioBackType(CallBackType::VedioBuildBtn);
        // Reported before the video, whose reward may come at once.
        MissionCustom(SDK_Event::kRVStart, kPlaceVideoUnlockHome);
        bridge->OnClickPlayVedio();
        return;
    }
    if (btnIndex != kBtnBack) return;
    MissionCustom(SDK_Event::kBackSkinOrHome, SDK_Event::kPlaceHome);
    LoadSceneManager* loader = LoadSceneManager::Instance();
    if (!loader) {
        pl::log::Error("BuildPanel: no LoadSceneManager to return to the level");
        return;
    }
    // Without game data the normal level is chosen.
    const std::string scene = data && data->CurrentIsInBonusState() ? loader->GetBonusLevel_SceneName()
                                                                    : loader->GetLevelId_SceneIndex();
    // With no scene to load the panel stays up instead of vanishing.
    if (scene.empty()) return;
    loader->LoadSceneDirect(scene);
    gameObject().SetActive(false);
}

void BuildPanel::HandGameDataChangeEvent(GameDataType type) {
    // Refreshes the total only; the price and button look wait for the next InitBtnState.
    if (type == GameDataType::Diamond) ShowCoins();
}

void BuildPanel::HandUpgradeEvent(UpgradeEventType type) {
    if (type != UpgradeEventType::CompleteUpgrade) return;
    // The new look is set while the group is still shrunk, then it grows back.
    InitBtnState();
    if (pl::Transform* group = ButtonGroup()) pl::Tweens::Scale(*group, 1.f, kPopTime);
}

void BuildPanel::HandleEventCallBackEvent(CallBackType type, const std::string&) {
    switch (type) {
    case CallBackType::VedioPlayFailed:
    case CallBackType::VedioClosed:
        // The bridge subscription outlasts OnDisable, so a callback can reach a hidden panel,
        // which must not start polling.
        if (gameObject().activeInHierarchy()) {
            StopRoutine("WaitCircleCheckAds");
            StartRoutine("WaitCircleCheckAds", WaitCircleCheckAds());
        }
        return;
    case CallBackType::VedioBuildBtn:
        // The video was the payment, so the step starts without touching the coins.
        StartBuild();
        MissionCustom(SDK_Event::kRVComplete, kPlaceVideoUnlockHome);
        return;
    default:
        return;
    }
}

void BuildPanel::ShowCoins() {
    GameData* data = GameData::Instance();
    if (text_allCoin && data) text_allCoin->SetText(std::to_string(data->CoinAllNum()));
}

void BuildPanel::MissionCustom(int kind, int place) const {
    GameData* data = GameData::Instance();
    // Does nothing without a bridge or its event object; without game data the level is reported
    // as 0.
    if (GameBridge* bridge = GameBridge::Instance())
        if (SDK_Event* events = bridge->sDK_Event.Get()) events->Mission_Custom(kind, data ? data->LevelID() : 0, place);
}

}  // namespace plumbline
