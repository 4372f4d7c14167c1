/*
 * Runs the payout from the first pop-in to the change of scene. OnEnable hides the buttons and
 * subscribes to the bridge and the game data, StartShowPanel pops the buttons in, and Update turns
 * the pin's angle into the multiplier on display. A plain click or a matching video callback then
 * starts the coin flight, and the flight's routine goes on to leave the level. isCanCollectCoin
 * lets one payout through per enable, isNeedUpdateVideoCoinText freezes the multiplier once a
 * button is chosen, and videoCallBackType tells the ordinary instance from the bonus one.
 */
#include "meta/SpecialMultiCoin.h"

#include <cmath>

#include "base/Random.h"
#include "core/GameData.h"
#include "meta/CoinFlight.h"
#include "meta/OverPanel.h"
#include "meta/ResultsCalls.h"
#include "meta/ToolAwardSchedule.h"
#include "scene/GameObject.h"
#include "scene/Reflect.h"
#include "scene/Transform.h"
#include "scene/World.h"
#include "services/GameBridge.h"
#include "tween/Animator.h"
#include "tween/Tweens.h"
#include "ui/RectTransform.h"
#include "ui/Text.h"
#include "ui/UiImage.h"

namespace plumbline {

void SpecialMultiCoin::Describe(pl::Reflect& r) {
    r.Field("videoCallBackType", videoCallBackType);
    r.Field("text_num_video", text_num_video);
    r.Field("coinAllNumText", coinAllNumText);
    r.Field("coinNumText_noVideo", coinNumText_noVideo);
    r.Field("pinParent", pinParent);
    r.Field("isNeedUpdateVideoCoinText", isNeedUpdateVideoCoinText);
    r.Field("currentMutiNum", currentMutiNum);
    r.Field("baseCoinNUm", baseCoinNUm);
    r.Field("isCanPlayVedio", isCanPlayVedio);
    r.Field("trans_MutiCoinBtn", trans_MutiCoinBtn);
    r.Field("trans_pin_bg", trans_pin_bg);
    r.Field("trans_pin", trans_pin);
    r.Field("isCanCollectCoin", isCanCollectCoin);
    r.Field("levelNumToChangeTool_0", levelNumToChangeTool_0);
    r.Field("levelNumToPopBonusLevel_0", levelNumToPopBonusLevel_0);
    r.Field("level_enterStage_1", level_enterStage_1);
    r.Field("levelNumToChangeTool", levelNumToChangeTool);
    r.Field("levelNumToPopBonusLevel", levelNumToPopBonusLevel);
    r.Field("level_enterStage_2", level_enterStage_2);
    r.Field("levelNumToChangeTool_stage_2", levelNumToChangeTool_stage_2);
    r.Field("levelNumToPopBonusLevel_stage_2", levelNumToPopBonusLevel_stage_2);
    r.Field("overPanel", overPanel);
    r.Field("coinIconTrans", coinIconTrans);
    r.Field("coinImage_BeCloned", coinImage_BeCloned);
    r.Field("coinImage_BeCloned_noVideo", coinImage_BeCloned_noVideo);
    r.Field("getDiaNum", getDiaNum);
    r.Field("diaFlyDestination", diaFlyDestination);
    r.Field("aniCurve", aniCurve);
    r.Method("OnClickBtn", &SpecialMultiCoin::OnClickBtn);
    r.Method("StartShowPanel", &SpecialMultiCoin::StartShowPanel);
}

// The arguments come in the same order as those of ToolAwardSchedule::Of, which DecideBonusLevel
// fills from these fields. All eight are ints, so two swapped values would still compile.
void SpecialMultiCoin::SetSomeToolAwardSorderData(int a, int a1, int a2, int a3, int a4, int a5, int a6,
                                                  int a7) {
    levelNumToChangeTool_0 = a;
    levelNumToPopBonusLevel_0 = a1;
    level_enterStage_1 = a2;
    levelNumToChangeTool = a3;
    levelNumToPopBonusLevel = a4;
    level_enterStage_2 = a5;
    levelNumToChangeTool_stage_2 = a6;
    levelNumToPopBonusLevel_stage_2 = a7;
}

// Folds the angle into 0..180 degrees from the centre, so both sides of the scale count alike. For
// example, 350 becomes 10, which is above 6.6 but not above 20, and gives x4. The tests run from
// the widest bound inward, so their order matters.
int SpecialMultiCoin::MultiplierForAngle(float zDegrees) {
    float a = std::fabs(std::fmod(zDegrees, kFullTurn));
    if (a > kHalfTurn) a = kFullTurn - a;
    if (a > kAngleX2) return kMultiX2;
    if (a > kAngleX3) return kMultiX3;
    if (a > kAngleX4) return kMultiX4;
    return kMultiX5;
}

void SpecialMultiCoin::OnEnable() {
    isCanCollectCoin = true;
    isNeedUpdateVideoCoinText = true;
    // Scale zero hides the parts while they stay active; WaitShowPanel later scales them up to 1.
    for (pl::Transform* t : {trans_pin_bg.Get(), trans_pin.Get(), trans_MutiCoinBtn.Get()})
        if (t) t->SetLocalScale(pl::Vec3(0));
    if (pl::Transform* plain = PlainButton()) {
        plain->SetLocalScale(pl::Vec3(0));
        // A paid video deactivates the plain button, so it has to be switched on again for the
        // next showing.
        plain->gameObject().SetActive(true);
    }
    SetPinSwinging(true);
    if (GameBridge* bridge = GameBridge::Instance())
        bridge->CallBackEvent.Add(this, &SpecialMultiCoin::HandleEventCallBackEvent);
    if (GameData* data = GameData::Instance())
        data->GameDataChangeEvent.Add(this, &SpecialMultiCoin::HandleGameDataChangeEvent);
    ShowCoinTotal();
    // Update rewrites this text only when the multiplier changes, so the first value has to be
    // written here.
    RefreshVideoText();
    if (coinNumText_noVideo) coinNumText_noVideo->SetText(std::to_string(baseCoinNUm));
}

// Undoes the two subscriptions of OnEnable, so a disabled panel no longer reacts to videos or coin
// changes.
void SpecialMultiCoin::OnDisable() {
    if (GameBridge* bridge = GameBridge::Instance())
        bridge->CallBackEvent.Remove(this, &SpecialMultiCoin::HandleEventCallBackEvent);
    if (GameData* data = GameData::Instance())
        data->GameDataChangeEvent.Remove(this, &SpecialMultiCoin::HandleGameDataChangeEvent);
}

void SpecialMultiCoin::Update() {
    // Once a button is chosen the multiplier must not move, because the video payout reads
    // currentMutiNum later, when the callback arrives.
    if (!isNeedUpdateVideoCoinText || !pinParent) return;
    const int multi = MultiplierForAngle(pinParent->transform().localEulerAngles().z);
    if (multi != currentMutiNum) {
        currentMutiNum = multi;
        RefreshVideoText();
    }
}

void SpecialMultiCoin::StartShowPanel() { StartRoutine("WaitShowPanel", WaitShowPanel()); }

// Polling for a video starts along with the first pop-in, not after the delay, so the video button
// can become usable before the plain one shows up.
pl::Routine SpecialMultiCoin::WaitShowPanel() {
    for (pl::Transform* t : {trans_pin.Get(), trans_pin_bg.Get(), trans_MutiCoinBtn.Get()})
        if (t) pl::Tweens::Scale(*t, 1.f, kPopTime);
    StartRoutine("WaitCircleCheckAds", WaitCircleCheckAds());
    co_await pl::Wait(kPlainButtonDelay);
    if (pl::Transform* plain = PlainButton()) pl::Tweens::Scale(*plain, 1.f, kPopTime);
}

// Sets the button's look at once, then asks again every second until a video is ready. The loop
// ends at that point, so a closed or failed video has to start it anew.
pl::Routine SpecialMultiCoin::WaitCircleCheckAds() {
    isCanPlayVedio = ResultsCalls::CanPlayVideo();
    ResultsCalls::ShowVideoLook(trans_MutiCoinBtn.Get(), isCanPlayVedio);
    while (!isCanPlayVedio) {
        co_await pl::Wait(kPollInterval);
        isCanPlayVedio = ResultsCalls::CanPlayVideo();
    }
    ResultsCalls::ShowVideoLook(trans_MutiCoinBtn.Get(), isCanPlayVedio);
}

void SpecialMultiCoin::OnClickBtn(int btnIndex) {
    ResultsCalls::PlayClick();
    if (btnIndex == kBtnPlain) {
        if (!isCanCollectCoin) return;
        isNeedUpdateVideoCoinText = false;
        // Cleared before the flight starts, so a second click or a late video callback pays
        // nothing.
        isCanCollectCoin = false;
        SetPinSwinging(false);
        PlayDiamondFlyAni(baseCoinNUm, coinImage_BeCloned_noVideo.Get());
    } else if (btnIndex == kBtnVideo) {
        // isCanCollectCoin is only tested here and stays true, since the payout waits for the
        // callback, which needs the flag still set.
        if (!isCanPlayVedio || !isCanCollectCoin) return;
        isNeedUpdateVideoCoinText = false;
        GameBridge* bridge = GameBridge::Instance();
        // Set before playback starts, so the answer can come back as this instance's own kind.
        if (bridge) bridge->SetVedioBackType(videoCallBackType);
        ResultsCalls::MissionCustom(kRVStart, AnalyticsLevel(), AnalyticsPlace());
        // The pin stops before the bridge may answer (a simulated video pays at once).
        SetPinSwinging(false);
        if (bridge) bridge->OnClickPlayVedio();
    }
}

void SpecialMultiCoin::HandleEventCallBackEvent(CallBackType type, const std::string&) {
    switch (type) {
    case CallBackType::VedioGetCoinSuccess:
    case CallBackType::VedioGetAwardCoin:
        // Both instances hear every kind; only the own one pays.
        if (type != videoCallBackType || !isCanCollectCoin) return;
        isNeedUpdateVideoCoinText = false;
        isCanCollectCoin = false;
        SetPinSwinging(false);
        ResultsCalls::MissionCustom(kRVComplete, AnalyticsLevel(), AnalyticsPlace());
        // Pays the frozen multiplier: x3 on a base of 500 gives 1500 coins.
        PlayDiamondFlyAni(currentMutiNum * baseCoinNUm, coinImage_BeCloned.Get());
        if (pl::Transform* plain = PlainButton()) plain->gameObject().SetActive(false);
        break;
    case CallBackType::VedioClosed:
        // A close also follows a paid video; only an unpaid one goes back to the swinging pin.
        if (isCanCollectCoin) {
            isNeedUpdateVideoCoinText = true;
            SetPinSwinging(true);
        }
        // A closed video also needs the check for the next one, so it shares the restart below
        // with a failed one.
        [[fallthrough]];
    case CallBackType::VedioPlayFailed:
        if (gameObject().activeInHierarchy()) {
            // The old poll is stopped first so that two loops don't run side by side; an inactive
            // panel skips the restart altogether.
            StopRoutine("WaitCircleCheckAds");
            StartRoutine("WaitCircleCheckAds", WaitCircleCheckAds());
        }
        break;
    default:
        break;
    }
}

void SpecialMultiCoin::HandleGameDataChangeEvent(GameDataType type) {
    if (type == GameDataType::Diamond) ShowCoinTotal();
}

// Hands the amount to the routine through getDiaNum. Without a picture the coins are credited here
// at once, and the routine still runs for its sounds and the scene change; it skips the launch
// then, so nothing is paid twice.
void SpecialMultiCoin::PlayDiamondFlyAni(int num, pl::UiImage* coin) {
    getDiaNum = num;
    diaFlyDestination = coinIconTrans;
    if (!coin) {
        pl::log::Warn("SpecialMultiCoin: no coin picture to fly on '{}'", gameObject().name());
        if (GameData* data = GameData::Instance()) data->AddCoins(num);
    }
    StartRoutine("PlayDiaFlyAni", PlayDiaFlyAni(pl::Ref<pl::UiImage>(coin)));
}

pl::Routine SpecialMultiCoin::PlayDiaFlyAni(pl::Ref<pl::UiImage> picture) {
    const int num = getDiaNum;
    ResultsCalls::PlaySound(SoundEffects::CoinExplore, kSoundVolume);
    if (pl::UiImage* coin = picture.Get())
        CoinFlight::Launch(*this, *coin, num, kSpread, aniCurve, diaFlyDestination, [](int coins) {
            // The coins are credited by this callback with the amounts the flight passes in, not
            // as one sum at the start.
            if (GameData* data = GameData::Instance()) data->AddCoins(coins);
        });
    // These waits, 0.2 and then 1.5 seconds, hold back the scene change while the coins fly.
    co_await pl::Wait(kAfterBurstWait);
    ResultsCalls::PlaySound(SoundEffects::CoinCollect, kSoundVolume);
    co_await pl::Wait(kAfterCollectWait);

    if (videoCallBackType == CallBackType::VedioGetAwardCoin) {
        // The bonus state ends before the scene name is asked for, so keep this order. The parent
        // goes inactive last and takes this component with it.
        if (GameData* data = GameData::Instance()) data->SetCurrentIsInBonusState(false);
        ResultsCalls::ShowHidePanel("MainPanel", false);
        ResultsCalls::LoadScene(ResultsCalls::LevelSceneName());
        if (pl::Transform* parent = transform().parent()) parent->gameObject().SetActive(false);
    } else if (videoCallBackType == CallBackType::VedioGetCoinSuccess) {
        // The bonus decision has to be stored before the result panel changes the scene, 0.4
        // seconds later.
        DecideBonusLevel();
        co_await pl::Wait(kHandOverStep);
        co_await pl::Wait(kHandOverStep);
        if (OverPanel* panel = overPanel.Get()) panel->HidePanelAndChangeLevelScene();
    }
}

void SpecialMultiCoin::DecideBonusLevel() {
    GameData* data = GameData::Instance();
    if (!data) return;
    const ToolAwardSchedule schedule =
        ToolAwardSchedule::Of(levelNumToChangeTool_0, levelNumToPopBonusLevel_0, level_enterStage_1,
                              levelNumToChangeTool, levelNumToPopBonusLevel, level_enterStage_2,
                              levelNumToChangeTool_stage_2, levelNumToPopBonusLevel_stage_2);
    // Judges the level before the current id. With the default numbers, LevelID 4 means level 3,
    // and 3 - 1 = 2 is a multiple of 2, so bonus level 1 is chosen. When nothing changes, the
    // stored id and state are left alone.
    const auto decision = schedule.BonusAfter(data->LevelID() - 1, ResultsCalls::LevelVariant());
    if (!decision.changes) return;
    data->SetBonusLevelId(decision.bonusLevelId);
    data->SetCurrentIsInBonusState(true);
    // The bonus id is kept even when the level variant doesn't enter the bonus, but the state ends
    // up false.
    if (!decision.enterBonus) data->SetCurrentIsInBonusState(false);
}

// Switches only the animator, so the pin itself stays visible while stopped.
void SpecialMultiCoin::SetPinSwinging(bool on) {
    if (!pinParent) return;
    if (pl::Animator* animator = pinParent->gameObject().GetComponent<pl::Animator>()) animator->SetEnabled(on);
}

void SpecialMultiCoin::ShowCoinTotal() {
    if (!coinAllNumText) return;
    if (GameData* data = GameData::Instance()) coinAllNumText->SetText(std::to_string(data->CoinAllNum()));
}

void SpecialMultiCoin::RefreshVideoText() {
    if (text_num_video) text_num_video->SetText(std::to_string(baseCoinNUm * currentMutiNum));
}

// Uses the bonus level's id for the bonus instance, otherwise the level before the current id, the
// same one DecideBonusLevel judges. Gives 0 without game data.
int SpecialMultiCoin::AnalyticsLevel() const {
    GameData* data = GameData::Instance();
    if (!data) return 0;
    return videoCallBackType == CallBackType::VedioGetAwardCoin ? data->BonusLevelId() : data->LevelID() - 1;
}

int SpecialMultiCoin::AnalyticsPlace() const {
    return videoCallBackType == CallBackType::VedioGetAwardCoin ? kPlaceBonusOver : kPlaceMultiCoin;
}

// Finds the button as the direct parent of its coin text, so putting another object between the
// two would make the pop-in and hiding act on the wrong one. Callers must expect nullptr.
pl::Transform* SpecialMultiCoin::PlainButton() const {
    return coinNumText_noVideo ? coinNumText_noVideo->transform().parent() : nullptr;
}

}  // namespace plumbline
