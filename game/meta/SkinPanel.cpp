/*
 * Runs the skin shop: it builds a tile per skin, lets the player select, wear and buy skins, and
 * pays coins for watched videos. Two ids matter throughout: currentSkinIndex is the selected tile,
 * while GameData's CurrentClothId is the worn skin, and they differ while a locked skin is
 * selected. Start subscribes to the data and bridge events and builds the tiles; OnDisable undoes
 * the subscriptions. A video reward arrives as a bridge event and starts the coin flight, which
 * blocks tile taps, purchases and new videos through isCanClick until it ends.
 */
#include "meta/SkinPanel.h"

#include "base/Log.h"
#include "base/Random.h"
#include "core/GameData.h"
#include "core/LoadSceneManager.h"
#include "meta/CoinFlight.h"
#include "meta/ResultsCalls.h"
#include "meta/SkinChangeManager.h"
#include "meta/SkinDataManager.h"
#include "meta/SkinItem.h"
#include "presentation/AniCollection.h"
#include "scene/GameObject.h"
#include "scene/Reflect.h"
#include "scene/Transform.h"
#include "scene/World.h"
#include "services/GameBridge.h"
#include "tween/Tweens.h"
#include "ui/RectTransform.h"
#include "ui/SpriteLibrary.h"
#include "ui/Text.h"
#include "ui/UiImage.h"

namespace plumbline {

namespace {
// Climbs from a label past its inner holder to the button, giving null if either step is missing.
pl::Transform* Grandparent(pl::Component* c) {
    pl::Transform* parent = c ? c->transform().parent() : nullptr;
    return parent ? parent->parent() : nullptr;
}
}  // namespace

void SkinPanel::Describe(pl::Reflect& r) {
    UIBase::Describe(r);
    r.Field("text_coinAllNum", text_coinAllNum);
    r.Field("text_unlockNum", text_unlockNum);
    r.Field("text_video", text_video);
    r.Field("videoGetCoinNum", videoGetCoinNum);
    r.Field("item_template", item_template);
    r.Field("currentSkinIndex", currentSkinIndex);
    r.Field("atlas_skin", atlas_skin);
    r.Field("skinItemList", skinItemList);
    r.Field("btn_unlockTrans", btn_unlockTrans);
    r.Field("btn_videoTrans", btn_videoTrans);
    r.Field("isCanClick", isCanClick);
    r.Field("im_gray", im_gray);
    r.Field("im_blue", im_blue);
    r.Field("isCanPlayVedio", isCanPlayVedio);
    r.Field("coinIconTrans", coinIconTrans);
    r.Field("coinImage_BeCloned", coinImage_BeCloned);
    r.Field("getDiaNum", getDiaNum);
    r.Field("diaFlyDestination", diaFlyDestination);
    r.Field("aniCurve", aniCurve);
    r.Field("itemColumns", itemColumns);
    r.Field("itemSpacing", itemSpacing);
    r.Method("OnClickBtn", &SkinPanel::OnClickBtn);
}

// ---- start ----

void SkinPanel::Start() {
    // 1.
    UIBase::Start();
    // Both events are given this panel, so OnDisable has to take it off again; subscribed_ records
    // that there is something to remove.
    if (GameData* data = GameData::Instance()) data->GameDataChangeEvent.Add(this, &SkinPanel::HandleGameDataChangeEvent);
    if (GameBridge* bridge = GameBridge::Instance()) bridge->CallBackEvent.Add(this, &SkinPanel::HandleEventCallBackEvent);
    subscribed_ = true;
    ShowCoinTotal();
    // 2.
    if (pl::Text* label = text_video.Get()) label->SetText(kVideoLabelPrefix + std::to_string(videoGetCoinNum));
    // 3.
    btn_unlockTrans.Reset(Grandparent(text_video.Get()));
    // The code uses these two fields the other way round from their names: btn_unlockTrans holds
    // the button around the video label, and btn_videoTrans the one around the price, which
    // ChangeBtnColor repaints.
    btn_videoTrans.Reset(Grandparent(text_unlockNum.Get()));
    // 4.
    BuildPanel();
}

void SkinPanel::BuildPanel() {
    GameData* data = GameData::Instance();
    if (!data) {
        pl::log::Error("SkinPanel '{}': no GameData to build the tiles from", gameObject().name());
        return;
    }
    // 4.1, 4.2
    currentSkinIndex = data->CurrentClothId();
    SkinDataManager& table = SkinDataManager::Instance();
    // The row count serves as the id range, so ids should run from 0 without gaps. With rows 0, 1
    // and 3, n is 3: tile 2 is hidden and skin 3 gets no tile.
    const int n = static_cast<int>(table.AllSkinData().size());
    // A pointer to GameData's list rather than a copy, so that a purchase is written into that
    // same list before it is saved.
    unlockList_ = &data->AnalysisClothLockData(n);
    // 4.3
    SkinItem* first = item_template.Get();
    skinItemList.clear();
    if (!first) {
        pl::log::Error("SkinPanel '{}': no item_template to build {} tiles from", gameObject().name(), n);
    } else {
        pl::RectTransform& firstRect = pl::RectTransform::Of(first->gameObject());
        const pl::Vec2 origin = firstRect.anchoredPosition();
        const int columns = itemColumns > 0 ? itemColumns : kDefaultColumns;
        for (int id = 0; id < n; ++id) {
            // Skin 0 uses the template itself; later ids use clones of it placed relative to its
            // position.
            SkinItem* item = first;
            if (id > 0) {
                pl::GameObject* clone = world().Instantiate(first->gameObject(), first->transform().parent());
                // The template may have been hidden just before, when skin 0 has no row, so a
                // clone is switched on explicitly.
                clone->SetActive(true);
                item = clone->GetComponent<SkinItem>();
                // With 3 columns, id 4 lands in column 1 of row 1, one spacing to the right and
                // one down; y falls as rows go on.
                pl::RectTransform::Of(*clone).SetAnchoredPosition(
                    origin + pl::Vec2(itemSpacing.x * static_cast<float>(id % columns),
                                      -itemSpacing.y * static_cast<float>(id / columns)));
            }
            // Added even when the tile turns out unusable, because Item relies on list position
            // and skin id being equal.
            skinItemList.emplace_back(item);
            const SkinData* row = table.GetSkinData(id);
            if (!row || !item) {
                // A gap in the table: nothing to show, sell or wear on this tile.
                pl::log::Error("SkinPanel: skin {} is not in the skin table; its tile stays hidden", id);
                if (item) item->gameObject().SetActive(false);
                continue;
            }
            // Built from the look number, not the id, so two rows may share an icon.
            const std::string icon = kIconPrefix + std::to_string(row->LookNumber());
            std::shared_ptr<pl::Sprite> sprite =
                atlas_skin.ptr ? pl::SpriteLibrary::FindSprite(atlas_skin.ptr, icon) : pl::SpriteLibrary::FindSprite(icon);
            if (!sprite) pl::log::Warn("SkinPanel: no skin icon '{}'", icon);
            // A skin beyond the end of the saved list counts as locked.
            const int owned = static_cast<size_t>(id) < unlockList_->size() ? (*unlockList_)[static_cast<size_t>(id)] : 0;
            item->InitItem(row->ID(), row->UnlockDiamondNum(), owned, std::move(sprite));
            item->ChangeSelectState(false);
            item->ChangeRightState(false);
        }
    }
    // 4.4
    if (SkinItem* worn = Item(currentSkinIndex)) {
        worn->ChangeSelectState(true);
        worn->ChangeRightState(true);
    }
    // 4.5
    if (pl::Transform* video = btn_unlockTrans.Get()) {
        video->SetLocalScale(pl::Vec3(0.f));
        if (AniCollection* pulse = video->gameObject().GetComponent<AniCollection>()) {
            pulse->SetEnabled(true);
            pulse->StartScaleAni(kPulseDelay);
        }
        pl::Tweens::Scale(*video, kVideoBtnScale, kVideoBtnPopTime);
    }
    // Started after the button is set up; it runs on its own from here and keeps isCanPlayVedio up
    // to date until a video is ready.
    StartRoutine("WaitCircleCheckAds", WaitCircleCheckAds());
    // 4.6
    ChangeBtnColor(false);
}

void SkinPanel::OnDisable() {
    // Leaving during a flight stops its routines: the coins still in the air are paid now.
    if (flyingCoins_ > 0) {
        if (GameData* data = GameData::Instance()) data->AddCoins(flyingCoins_);
        flyingCoins_ = 0;
    }
    // Nothing is removed when Start has not run or an earlier disable has done it already.
    if (!subscribed_) return;
    subscribed_ = false;
    if (GameData* data = GameData::Instance())
        data->GameDataChangeEvent.Remove(this, &SkinPanel::HandleGameDataChangeEvent);
    if (GameBridge* bridge = GameBridge::Instance())
        bridge->CallBackEvent.Remove(this, &SkinPanel::HandleEventCallBackEvent);
}

SkinItem* SkinPanel::Item(int id) const {
    // Ids outside the list, such as -1 or 7 with 7 tiles, give null, which is why callers test the
    // result.
    if (id < 0 || static_cast<size_t>(id) >= skinItemList.size()) return nullptr;
    return skinItemList[static_cast<size_t>(id)].Get();
}

// ---- adverts ----

pl::Transform* SkinPanel::VideoInner() const { return text_video ? text_video->transform().parent() : nullptr; }

pl::Routine SkinPanel::WaitCircleCheckAds() {
    // Checked once before any wait, so a video that is ready shows at once. The routine ends at
    // the first yes; a failed or closed video or a finished coin flight starts it again.
    isCanPlayVedio = ResultsCalls::CanPlayVideo();
    ResultsCalls::ShowVideoLook(VideoInner(), isCanPlayVedio);
    while (!isCanPlayVedio) {
        co_await pl::Wait(kPollInterval);
        isCanPlayVedio = ResultsCalls::CanPlayVideo();
    }
    ResultsCalls::ShowVideoLook(VideoInner(), isCanPlayVedio);
}

// Paints the price button by copying the sprite of a blue or grey sample image. It is a look only:
// UplockCurrent checks the price for itself, whatever the colour.
void SkinPanel::ChangeBtnColor(bool affordable) {
    pl::Transform* button = btn_videoTrans.Get();
    pl::UiImage* image = button ? button->gameObject().GetComponent<pl::UiImage>() : nullptr;
    pl::UiImage* source = affordable ? im_blue.Get() : im_gray.Get();
    if (!image || !source) return;
    image->SetSprite(source->sprite.ptr, source->sprite.name);
}

// ---- taps ----

void SkinPanel::OnClickSkinItem(SkinItem* item) {
    // 1.
    if (!isCanClick || !item) return;
    // 2.
    ResultsCalls::PlaySound(SoundEffects::ClickBtnUI, kClickVolume);
    const int id = item->ItemIndex();
    // A tap on the selected tile ends after the click sound, so an unowned skin is bought through
    // the button, not by a second tap.
    if (id == currentSkinIndex) return;
    // 3.
    item->PlayItemClickAni();
    GameData* data = GameData::Instance();
    if (!data) return;
    const SkinData* row = SkinDataManager::Instance().GetSkinData(id);
    SkinChangeManager* preview = SkinChangeManager::Instance();
    if (item->IsAleadyUnLock() == SkinItem::kOwned) {
        // 4.
        if (SkinItem* selected = Item(currentSkinIndex)) selected->ChangeSelectState(false);
        // The frame and the check mark can sit on different tiles. With skin 2 worn and locked
        // skin 5 selected, tapping owned skin 1 takes the frame off 5 and the mark off 2. The worn
        // id must be read before it is overwritten below.
        if (SkinItem* worn = Item(data->CurrentClothId())) worn->ChangeRightState(false);
        currentSkinIndex = id;
        data->SetCurrentClothId(id);
        item->ChangeSelectState(true);
        item->ChangeRightState(true);
        if (preview && row) preview->ChangeOneOption(row->LookNumber());
        // An owned skin leaves nothing to buy, so the button turns grey.
        ChangeBtnColor(false);
        return;
    }
    // 5.
    if (pl::Text* price = text_unlockNum.Get()) {
        price->SetText(std::to_string(item->UnlockNum()));
        if (pl::Transform* holder = price->transform().parent()) holder->gameObject().SetActive(true);
    }
    // Having exactly the price is enough: 300 coins for a price of 300 gives blue.
    ChangeBtnColor(data->CoinAllNum() >= item->UnlockNum());
    // Only the selection moves for a locked skin. The worn id and its check mark stay put while
    // the preview shows the new look.
    if (SkinItem* selected = Item(currentSkinIndex)) selected->ChangeSelectState(false);
    item->ChangeSelectState(true);
    currentSkinIndex = id;
    if (preview && row) preview->ChangeOneOption(row->LookNumber());
}

void SkinPanel::OnClickBtn(int btnIndex) {
    ResultsCalls::PlaySound(SoundEffects::ClickBtnUI, kClickVolume);
    GameData* data = GameData::Instance();
    const int level = data ? data->LevelID() : 0;
    switch (btnIndex) {
    case kBtnBack:
        // Reported before leaving, as the next call may load another scene.
        ResultsCalls::MissionCustom(kBackSkinOrHome, level, kPlaceSkin);
        HidePanelAndChangeLevelScene();
        break;
    case kBtnUnlock:
        if (isCanClick) UplockCurrent();
        break;
    case kBtnVideo: {
        // Refused during a coin flight, and until the polling routine has seen a ready video.
        if (!isCanClick || !isCanPlayVedio) return;
        GameBridge* bridge = GameBridge::Instance();
        if (!bridge) return;
        // Must be set before playback starts, because HandleEventCallBackEvent pays out on this
        // type alone and the answer can come within the play call.
        bridge->SetVedioBackType(CallBackType::VedioSkinGetCoin);
        // Reported before the video plays: the desktop bridge pays at once, inside the call.
        ResultsCalls::MissionCustom(kRVStart, level, kPlaceGetCoin);
        bridge->OnClickPlayVedio();
        break;
    }
    default:
        break;
    }
}

void SkinPanel::UplockCurrent() {
    GameData* data = GameData::Instance();
    SkinItem* item = Item(currentSkinIndex);
    // 1.
    if (!data || !item || !unlockList_) return;
    const int price = item->UnlockNum();
    // Repeats the button's condition, since the button can be tapped while grey, and stops a
    // second tap from charging for an owned skin.
    if (data->CoinAllNum() < price || item->IsAleadyUnLock() == SkinItem::kOwned) return;
    // 2.
    if (SkinItem* worn = Item(data->CurrentClothId())) worn->ChangeRightState(false);
    data->SetCurrentClothId(currentSkinIndex);
    // 3.
    const size_t at = static_cast<size_t>(currentSkinIndex);
    // Grows the list just far enough: for skin 5 in a list of 3 it becomes 6 long, with 3 and 4
    // locked and 5 marked owned next.
    if (at >= unlockList_->size()) unlockList_->resize(at + 1, SkinItem::kLocked);
    (*unlockList_)[at] = SkinItem::kOwned;
    data->SaveClothLockListData();
    // 4.
    data->SetCoinAllNum(data->CoinAllNum() - price);
    // 5.
    item->ChangeUnlCokeState();
    ResultsCalls::MissionCustom(kUnlockSkin, currentSkinIndex, kNoPlace);
    item->ChangeRightState(true);
    if (SkinChangeManager* preview = SkinChangeManager::Instance()) preview->PlaySuccessEffect();
    ChangeBtnColor(false);
}

void SkinPanel::HidePanelAndChangeLevelScene() {
    LoadSceneManager* loader = LoadSceneManager::Instance();
    if (!loader) {
        pl::log::Error("SkinPanel '{}': no LoadSceneManager to return to the level", gameObject().name());
        return;
    }
    GameData* data = GameData::Instance();
    const bool bonus = data && data->CurrentIsInBonusState();
    const std::string scene = bonus ? loader->GetBonusLevel_SceneName() : loader->GetLevelId_SceneIndex();
    // The panel stays open when there is no scene to go to.
    if (scene.empty()) return;  // the loader has logged why
    loader->LoadSceneDirect(scene);
    gameObject().SetActive(false);
}

// ---- events ----

void SkinPanel::HandleGameDataChangeEvent(GameDataType type) {
    if (type == GameDataType::Diamond) ShowCoinTotal();
}

void SkinPanel::HandleEventCallBackEvent(CallBackType type, const std::string&) {
    switch (type) {
    case CallBackType::VedioPlayFailed:
    case CallBackType::VedioClosed:
        // Polling is resumed only while the panel is showing; the old routine is stopped first so
        // that two do not poll side by side.
        if (gameObject().activeInHierarchy()) {
            StopRoutine("WaitCircleCheckAds");
            StartRoutine("WaitCircleCheckAds", WaitCircleCheckAds());
        }
        break;
    case CallBackType::VedioSkinGetCoin: {
        GameData* data = GameData::Instance();
        ResultsCalls::MissionCustom(kRVComplete, data ? data->LevelID() : 0, kPlaceGetCoin);
        // Clearing isCanClick after this call is in time, because the routine sets it again only
        // after its two waits.
        PlayDiamondFlyAni(videoGetCoinNum, coinImage_BeCloned.Get());
        isCanClick = false;
        break;
    }
    default:
        break;
    }
}

void SkinPanel::ShowCoinTotal() {
    if (!text_coinAllNum) return;
    if (GameData* data = GameData::Instance()) text_coinAllNum->SetText(std::to_string(data->CoinAllNum()));
}

// Gives 0 with no selected tile, so a caller must check the tile itself before comparing coins
// with it.
int SkinPanel::SelectedPrice() const {
    SkinItem* item = Item(currentSkinIndex);
    return item ? item->UnlockNum() : 0;
}

// ---- the coin flight ----

void SkinPanel::PlayDiamondFlyAni(int num, pl::UiImage* coin) {
    // The amount and the target travel to the routine through these fields, so they are set before
    // it starts.
    getDiaNum = num;
    diaFlyDestination = coinIconTrans;
    if (!coin) {
        // Nothing to fly: the coins are paid at once, the taps still wait for the flight's end.
        pl::log::Warn("SkinPanel '{}': no coin picture to fly", gameObject().name());
        // The routine skips its launch without a picture, so the amount is not paid twice.
        if (GameData* data = GameData::Instance()) data->AddCoins(num);
    }
    StartRoutine("PlayDiaFlyAni", PlayDiaFlyAni(pl::Ref<pl::UiImage>(coin)));
}

pl::Routine SkinPanel::PlayDiaFlyAni(pl::Ref<pl::UiImage> picture) {
    // 1.
    const int num = getDiaNum;
    ResultsCalls::PlaySound(SoundEffects::CoinExplore, kSoundVolume);
    // 2.
    if (pl::UiImage* coin = picture.Get()) {
        // Raised before the launch, so a landing has something to subtract from. The landings must
        // add up to num for the count to return to 0: 20 and then 30 clear a flight of 50.
        flyingCoins_ += num;
        CoinFlight::Launch(*this, *coin, num, kSpread, aniCurve, diaFlyDestination, [this](int coins) {
            flyingCoins_ -= coins;
            // Coins reach GameData as they land, not when the video ends.
            if (GameData* data = GameData::Instance()) data->AddCoins(coins);
        });
    }
    co_await pl::Wait(kAfterBurstWait);
    // 3.
    ResultsCalls::PlaySound(SoundEffects::CoinCollect, kSoundVolume);
    co_await pl::Wait(kAfterCollectWait);
    // 4.
    isCanClick = true;
    // The earlier poll may have ended on a yes that the watched video has used up, so readiness is
    // asked afresh.
    StopRoutine("WaitCircleCheckAds");
    StartRoutine("WaitCircleCheckAds", WaitCircleCheckAds());
    if (pl::Transform* inner = VideoInner()) inner->gameObject().SetActive(true);
    SkinItem* selected = Item(currentSkinIndex);
    GameData* data = GameData::Instance();
    // The change event refreshes just the total, so the button is judged again here. With a price
    // of 500, a player going from 450 to 550 coins sees it turn blue without tapping the tile
    // again.
    if (selected && data && selected->IsAleadyUnLock() != SkinItem::kOwned && data->CoinAllNum() >= SelectedPrice())
        ChangeBtnColor(true);
}

}  // namespace plumbline
