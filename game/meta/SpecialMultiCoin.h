#pragma once
// Pays a won level's coins: a pin swings over a x2..x5 scale, a video button pays the base coins
// times the multiplier under the pin, and a plain button (popping in later) pays the base coins.
// The coins fly into the counter in 16 parts; then, after an ordinary level, the bonus level is
// decided and the result panel loads the next scene, and after a bonus level the bonus state ends
// and the level's own scene loads.
#include <string>

#include "base/Object.h"
#include "core/GameDataType.h"
#include "meta/CoinFlight.h"
#include "scene/AnimationCurve.h"
#include "services/CallBackType.h"
#include "time/Behaviour.h"
#include "time/Routine.h"

namespace pl { class Transform; class RectTransform; class Text; class UiImage; class Animator; }

namespace plumbline {

class OverPanel;

class SpecialMultiCoin : public pl::Behaviour {
    PL_COMPONENT(SpecialMultiCoin)
public:
    static constexpr int kDefaultBaseCoins = 500;
    static constexpr int kInitMulti = 2;
    static constexpr int kInitFlightCoins = 200;
    // Pin angle bounds (degrees from the centre); a bound belongs to the higher multiplier.
    static constexpr float kAngleX2 = 32.f, kAngleX3 = 20.f, kAngleX4 = 6.6f;
    static constexpr int kMultiX2 = 2, kMultiX3 = 3, kMultiX4 = 4, kMultiX5 = 5;
    static constexpr float kHalfTurn = 180.f, kFullTurn = 360.f;
    static constexpr float kPopTime = 0.2f;
    static constexpr float kPlainButtonDelay = 2.2f;
    static constexpr float kPollInterval = 1.f;
    // The flight.
    static constexpr CoinFlight::Spread kSpread{-300, 300, 0, 400};
    static constexpr float kAfterBurstWait = 0.2f;
    static constexpr float kAfterCollectWait = 1.5f;
    static constexpr float kHandOverStep = 0.2f;
    static constexpr float kSoundVolume = 1.f;
    // Analytics places.
    static constexpr int kPlaceMultiCoin = 2, kPlaceBonusOver = 5;
    static constexpr int kRVStart = 0, kRVComplete = 1;
    static constexpr int kBtnVideo = 1, kBtnPlain = 2;

    CallBackType videoCallBackType = CallBackType::VedioGetCoinSuccess;
    pl::Ref<pl::Text> text_num_video;
    pl::Ref<pl::Text> coinAllNumText;
    pl::Ref<pl::Text> coinNumText_noVideo;
    pl::Ref<pl::RectTransform> pinParent;
    bool isNeedUpdateVideoCoinText = true;
    int currentMutiNum = kInitMulti;
    int baseCoinNUm = kDefaultBaseCoins;
    bool isCanPlayVedio = false;
    pl::Ref<pl::Transform> trans_MutiCoinBtn;
    pl::Ref<pl::Transform> trans_pin_bg, trans_pin;
    bool isCanCollectCoin = true;
    int levelNumToChangeTool_0 = 2;
    int levelNumToPopBonusLevel_0 = 1;
    int level_enterStage_1 = 15;
    int levelNumToChangeTool = 3;
    int levelNumToPopBonusLevel = 1;
    int level_enterStage_2 = 15;
    int levelNumToChangeTool_stage_2 = 4;
    int levelNumToPopBonusLevel_stage_2 = 2;
    pl::Ref<OverPanel> overPanel;
    pl::Ref<pl::Transform> coinIconTrans;
    pl::Ref<pl::UiImage> coinImage_BeCloned, coinImage_BeCloned_noVideo;
    int getDiaNum = kInitFlightCoins;
    pl::Ref<pl::Transform> diaFlyDestination;
    pl::AnimationCurve aniCurve;

    void SetSomeToolAwardSorderData(int a, int a1, int a2, int a3, int a4, int a5, int a6, int a7);
    void StartShowPanel();
    // 1 = video button, 2 = plain collect button.
    void OnClickBtn(int btnIndex);
    void HandleEventCallBackEvent(CallBackType type, const std::string& info);
    void HandleGameDataChangeEvent(GameDataType type);
    void PlayDiamondFlyAni(int num, pl::UiImage* coin);

    // The multiplier for a pin at local z angle `zDegrees`.
    static int MultiplierForAngle(float zDegrees);

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void Describe(pl::Reflect& r) override;

private:
    pl::Routine WaitShowPanel();
    pl::Routine WaitCircleCheckAds();
    pl::Routine PlayDiaFlyAni(pl::Ref<pl::UiImage> picture);
    void DecideBonusLevel();
    void SetPinSwinging(bool on);
    void ShowCoinTotal();
    void RefreshVideoText();
    int AnalyticsLevel() const;
    int AnalyticsPlace() const;
    pl::Transform* PlainButton() const;
};

}  // namespace plumbline
