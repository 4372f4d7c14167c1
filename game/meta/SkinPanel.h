#pragma once
// The panel of the skin scene: one tile per row of the skin table (the first tile and clones of
// it), a live preview of the tapped skin on the console beside the panel, a coin button that buys
// the selected skin (blue when it is affordable, gray otherwise), a video button that pays
// videoGetCoinNum coins which fly into the counter in 16 parts, and the back button to the level.
//
// Buttons (OnClickBtn): 1 back, 2 buy with coins, 3 coins for a video. Each tile's button calls
// its SkinItem's OnClickItem, which hands the tile to OnClickSkinItem.
#include <string>
#include <vector>

#include "base/MathUtil.h"
#include "base/Object.h"
#include "core/GameDataType.h"
#include "core/UIBase.h"
#include "meta/CoinFlight.h"
#include "render/SpriteAtlas.h"
#include "scene/AnimationCurve.h"
#include "scene/Resources.h"
#include "services/CallBackType.h"
#include "time/Routine.h"

namespace pl {
class Text;
class Transform;
class UiImage;
}  // namespace pl

namespace plumbline {

class SkinItem;

class SkinPanel : public UIBase {
    PL_COMPONENT(SkinPanel)
public:
    static constexpr int kBtnBack = 1, kBtnUnlock = 2, kBtnVideo = 3;
    static constexpr int kDefaultVideoCoins = 1000;
    static constexpr int kInitFlightCoins = 200;
    static constexpr const char* kIconPrefix = "skinIndex_";
    static constexpr const char* kVideoLabelPrefix = "+";
    static constexpr float kClickVolume = 1.f;
    static constexpr float kSoundVolume = 1.f;
    // The video button pops in and pulses.
    static constexpr float kPulseDelay = 0.2f;
    static constexpr float kVideoBtnScale = 1.05f;
    static constexpr float kVideoBtnPopTime = 0.1f;
    static constexpr float kPollInterval = 1.f;
    // The coin flight scatters further left here, away from the panel's right-hand counter.
    static constexpr CoinFlight::Spread kSpread{-500, 150, 0, 400};
    static constexpr float kAfterBurstWait = 0.2f;
    static constexpr float kAfterCollectWait = 0.9f;
    // Analytics (Mission_Custom kind and place).
    static constexpr int kRVStart = 0, kRVComplete = 1, kUnlockSkin = 10, kBackSkinOrHome = 12;
    static constexpr int kPlaceGetCoin = 13, kPlaceSkin = 15, kNoPlace = -1;
    // Tile grid: clones fill rows of itemColumns from the first tile's place.
    static constexpr int kDefaultColumns = 3;
    static constexpr pl::Vec2 kDefaultSpacing{330.f, 320.f};

    pl::Ref<pl::Text> text_coinAllNum;
    pl::Ref<pl::Text> text_unlockNum;
    pl::Ref<pl::Text> text_video;
    int videoGetCoinNum = kDefaultVideoCoins;
    pl::Ref<SkinItem> item_template;
    int currentSkinIndex = 0;
    pl::Asset<pl::SpriteAtlas> atlas_skin;
    std::vector<pl::Ref<SkinItem>> skinItemList;
    // The video button (grandparent of text_video) and the coin button (grandparent of
    // text_unlockNum), found at start.
    pl::Ref<pl::Transform> btn_unlockTrans;
    pl::Ref<pl::Transform> btn_videoTrans;
    bool isCanClick = true;
    pl::Ref<pl::UiImage> im_gray, im_blue;
    bool isCanPlayVedio = false;
    pl::Ref<pl::Transform> coinIconTrans;
    pl::Ref<pl::UiImage> coinImage_BeCloned;
    int getDiaNum = kInitFlightCoins;
    pl::Ref<pl::Transform> diaFlyDestination;
    pl::AnimationCurve aniCurve;
    int itemColumns = kDefaultColumns;
    pl::Vec2 itemSpacing = kDefaultSpacing;

    // The ownership list of the game state store (the store's own list), once built.
    std::vector<int>* unlockList() const { return unlockList_; }
    // The tile of skin `id`, or nullptr.
    SkinItem* Item(int id) const;

    void OnClickSkinItem(SkinItem* item);
    void OnClickBtn(int btnIndex);
    void HandleGameDataChangeEvent(GameDataType type);
    void HandleEventCallBackEvent(CallBackType type, const std::string& info);
    // The coin button takes the blue sprite when affordable, else the gray one.
    void ChangeBtnColor(bool affordable);
    // Buys the selected skin when it is locked and affordable.
    void UplockCurrent();
    // Back to the current level's scene (the bonus scene in the bonus state).
    void HidePanelAndChangeLevelScene();
    // Flies `num` coins from `coin` to the coin counter.
    void PlayDiamondFlyAni(int num, pl::UiImage* coin);

    void Start() override;
    void OnDisable() override;
    void Describe(pl::Reflect& r) override;

private:
    void BuildPanel();
    void ShowCoinTotal();
    // The parent of text_video: child 0 while no video is ready, child 1 once one is.
    pl::Transform* VideoInner() const;
    int SelectedPrice() const;
    pl::Routine WaitCircleCheckAds();
    pl::Routine PlayDiaFlyAni(pl::Ref<pl::UiImage> picture);

    std::vector<int>* unlockList_ = nullptr;
    bool subscribed_ = false;
    // Coins of the flight not landed yet.
    int flyingCoins_ = 0;
};

}  // namespace plumbline
