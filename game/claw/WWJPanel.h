#pragma once
// The claw machine's screen: counts the plays, starts one (the console rises), shows the prize
// of each caught ball, flies coin prizes into the counter, offers the skin in the gift box for
// a video and two more plays for a video once per visit, and leaves for the current level.
//
// Buttons (OnClickBtn): 1 pay a play, 2 two more plays for a video, 3 leave, 4 collect the coin
// prize, 5 take the skin for a video, 6 refuse the skin.
#include <memory>
#include <string>

#include "base/Object.h"
#include "core/GameDataType.h"
#include "core/UIBase.h"
#include "meta/CoinFlight.h"
#include "level/LevelTypes.h"
#include "render/SpriteAtlas.h"
#include "scene/AnimationCurve.h"
#include "scene/Resources.h"
#include "services/CallBackType.h"

namespace pl {
class Text;
class Transform;
class UiImage;
}  // namespace pl

namespace plumbline {

class WWJPanel : public UIBase {
    PL_COMPONENT(WWJPanel)
public:
    static constexpr int kStartPlays = 1;
    static constexpr int kExtraPlays = 2;
    static constexpr int kPerfectCoins = 2000;
    // A common ball pays kCommonCoinStep times a whole number in [kCommonMinStep, kCommonMaxStep].
    static constexpr int kCommonCoinStep = 200;
    static constexpr int kCommonMinStep = 2, kCommonMaxStep = 4;
    static constexpr int kInitFlightCoins = 200;
    static constexpr int kNoSkin = -1;
    static constexpr int kPrizeGift = 100;
    static constexpr int kPrizePerfect = 0;
    static constexpr const char* kSkinIconPrefix = "skinIndex_";
    static constexpr const char* kSkinBigPrefix = "skinIndex_big_";
    static constexpr const char* kBallSpritePrefix = "ball_";
    // Timings.
    static constexpr float kPopTime = 0.2f;
    static constexpr float kCoinAniTime = 1.f;
    static constexpr float kShowPlayButtonDelay = 0.3f;
    static constexpr float kViewStep = 0.1f;
    static constexpr float kOfferPopScale = 1.05f;
    static constexpr float kOfferPopTime = 0.15f;
    static constexpr float kRefusalDelay = 2.2f;
    static constexpr float kSpecialBallsDelay = 0.2f;
    static constexpr float kSkinImageScale = 0.7f;
    static constexpr float kSkinTakenWait = 0.2f, kSkinGrowTime = 0.5f, kSkinShowTime = 1.5f;
    static constexpr float kTopIconTime = 0.15f, kBallIconScale = 0.8f;
    static constexpr float kVideoHideTime = 0.1f, kPlayButtonDelay = 0.1f;
    static constexpr float kPollInterval = 1.f;
    // The flight.
    static constexpr CoinFlight::Spread kSpread{-300, 300, 0, 400};
    static constexpr float kAfterBurstWait = 0.2f, kAfterCollectWait = 1.5f;
    static constexpr float kSoundVolume = 1.f;
    // Analytics.
    static constexpr int kRVStart = 0, kRVComplete = 1;
    static constexpr int kPlaceGetSkin = 16, kPlaceGetPayNum = 17;
    // Buttons.
    static constexpr int kBtnPay = 1, kBtnMorePlays = 2, kBtnLeave = 3, kBtnCollect = 4, kBtnTakeSkin = 5,
                         kBtnRefuseSkin = 6;
    // Children of the views.
    static constexpr int kCoinBallChild = 0, kCoinPlateChild = 1, kCoinCollectChild = 2, kPlateTextChild = 1;
    static constexpr int kSkinImageChild = 0, kSkinTakeChild = 1, kSkinRefuseChild = 2;

    // ---- scene data ----
    pl::Ref<pl::Transform> coinBgTrans;
    pl::Ref<pl::UiImage> image_skinIcon, image_ball;
    pl::Ref<pl::Transform> trans_btn_payCoin;
    pl::Ref<pl::Transform> trans_btn_getCoin2, trans_btn_getCoin2_lost;
    pl::Ref<pl::Transform> trans_btn_coinAni;
    pl::Ref<pl::Transform> trans_getCoinContainer, trans_getSkinContainer;
    pl::Asset<pl::SpriteAtlas> atals_skin;
    pl::Ref<pl::Text> coinAllNumText;
    pl::Ref<pl::Transform> coinIconTrans;
    pl::Ref<pl::UiImage> coinImage_BeCloned;
    pl::AnimationCurve aniCurve;

    // ---- state ----
    int num_canPay = kStartPlays;
    bool isAleasyGetNewCoin = false;
    int getCoinNum_max = kPerfectCoins;
    int currentGetCoinNum = 0;
    int currSkin_needToBeUnlocked = kNoSkin;
    pl::Ref<pl::Transform> btn_collectSkin_withVideo, trans_getCoin, trans_collectSkin_giveUp;
    bool isCanPlayBGM = false;
    // Coins of the running flight that have not landed yet; leaving pays them at once.
    int flightCoinsInAir = 0;
    bool isCanPlayVedio = false;
    int getDiaNum = kInitFlightCoins;
    pl::Ref<pl::Transform> diaFlyDestination;

    void OnClickBtn(int btnIndex);
    void HandGameStateChangeEvent(StateType type);
    void HandleGameDataChangeEvent(GameDataType type);
    void HandleEventCallBackEvent(CallBackType type, const std::string& info);
    void PlayDiamondFlyAni(int num, pl::UiImage* beClonedCoin);
    // Loads the current level's scene and hides the panel.
    void ChangeScene();
    // The prize layer shared by the coin and skin views.
    pl::Transform* PrizeLayer() const;

    void Start() override;
    void OnDisable() override;
    void Describe(pl::Reflect& r) override;

private:
    pl::Routine WaitShowPanbel();
    pl::Routine WaitHideCoinAni();
    pl::Routine WaitShowOverProcess_Ball(int ballIndex);
    pl::Routine WaitShowOverProcess_Skin();
    pl::Routine WaitShowGetPayCoinNum2();
    pl::Routine WaitShowLastGetSkinProcess();
    pl::Routine WaitCircleCheckAds(pl::Ref<pl::Transform> button);
    pl::Routine PlayDiaFlyAni(pl::Ref<pl::UiImage> picture);
    void RestartPolling(bool skin);
    void ShowPlays();
    void ShowCoinTotal();
    void Subscribe(bool on);
    void SetAniCollection(pl::Transform* t, bool on, float startAfter = -1.f);
    std::shared_ptr<pl::Sprite> Sprite(const std::string& name) const;
    void SetImage(pl::UiImage* image, const std::string& sprite);
    int SkinLook(int skinId) const;
    static void ScaleTo(pl::Transform* t, float scale, float time);
};

}  // namespace plumbline
