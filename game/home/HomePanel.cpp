/*
 * Runs the decoration panel and keeps three things in step: the stored unlocks and choices, the
 * two rows of tiles, and the part objects of the house. Start seeds the defaults, builds the tiles
 * and dresses the parts from storage. A click on a locked style leads to a coin purchase or a
 * video, and both end in UnlockStyleItem, which saves at once and shows the result after a short
 * delay. currentSelectHouseItemID and currentSelectStyleID say what the rows stand for, and both
 * ids double as list positions. Events from GameData and GameBridge are handled between OnEnable
 * and OnDisable.
 */
#include "home/HomePanel.h"

#include "audio/AudioSource.h"
#include "base/Log.h"
#include "core/GameData.h"
#include "core/LoadSceneManager.h"
#include "core/PlayerPrefs.h"
#include "core/ResourcesManager.h"
#include "home/HomeManager.h"
#include "home/HomePoint.h"
#include "home/HouseDataManager.h"
#include "home/HouseItem.h"
#include "home/HouseStyleItem.h"
#include "presentation/AudioManager.h"
#include "render/SpriteAtlas.h"
#include "scene/GameObject.h"
#include "scene/Reflect.h"
#include "scene/Transform.h"
#include "scene/World.h"
#include "services/GameBridge.h"
#include "services/SDK_Event.h"
#include "tween/Tweens.h"
#include "ui/SpriteLibrary.h"
#include "ui/Text.h"

namespace plumbline {

namespace {

const std::map<int, HouseData>& Table() {
    HouseDataManager& m = HouseDataManager::Instance();
    // The result is dropped: the lookup is made so that the table is loaded before the map is
    // handed out.
    m.GetHouseData(0);
    return m.m_HouseDataDic();
}

const HouseData* Kind(int id) { return HouseDataManager::Instance().GetHouseData(id); }

void PlayClick() {
    if (AudioManager* audio = AudioManager::Instance())
        audio->PlaySoundEffect_Coomon(SoundEffects::ClickBtnUI, HomePanel::kClickVolume);
}

}  // namespace

// ---- the stored decoration state ----

std::string HomePanel::LockKey(int id, int id_samll) {
    // Kind 2 with style 3 gives "HouseLock 23". Stored values are found by this exact text, so a
    // changed format would make earlier unlocks read as locked.
    return kLockKeyPrefix + std::to_string(id) + std::to_string(id_samll);
}

std::string HomePanel::SelectKey(int id) { return kSelectKeyPrefix + std::to_string(id); }

void HomePanel::SetSpecificStyleLockState(int id, int id_samll) {
    PlayerPrefs::SetInt(LockKey(id, id_samll), kStyleUnlocked);
}

int HomePanel::GetStyleLockState(int id, int id_samll) { return PlayerPrefs::GetInt(LockKey(id, id_samll), 0); }

void HomePanel::SetHouseItemSpecificSelect(int id, int selectValue) {
    // This guard lets Start offer the default on each visit without overwriting the player's
    // choice.
    if (GetHouseItemSpecificSelect(id) == kNoStyle) SaveHouseItemSelect(id, selectValue);
}

void HomePanel::SaveHouseItemSelect(int id, int selectValue) { PlayerPrefs::SetInt(SelectKey(id), selectValue); }

int HomePanel::GetHouseItemSpecificSelect(int id) { return PlayerPrefs::GetInt(SelectKey(id), kNoStyle); }

// The result is the reverse of what the name suggests: it reports that something is still locked.
// An unknown kind gives false and so counts as having nothing left to unlock.
bool HomePanel::JudgeHouseItemIsUnlock(int id) {
    const HouseData* kind = Kind(id);
    if (!kind) return false;
    for (const auto& [style, row] : kind->m_HouseStyleDataDic)
        if (GetStyleLockState(id, style) != kStyleUnlocked) return true;
    return false;
}

// Nothing is written here in spite of the name. An empty table gives true.
bool HomePanel::CheckIsAllUnlockedHomeAndSetState() {
    for (const auto& [id, kind] : Table())
        if (JudgeHouseItemIsUnlock(id)) return false;
    return true;
}

int HomePanel::GetUnlockItemIndex() const {
    if (JudgeHouseItemIsUnlock(currentSelectHouseItemID)) return currentSelectHouseItemID;
    // The table is a std::map, so the scan goes by ascending id: with kind 0 chosen and complete,
    // and kinds 2 and 3 still partly locked, the result is 2.
    for (const auto& [id, kind] : Table())
        if (JudgeHouseItemIsUnlock(id)) return id;
    return currentSelectHouseItemID;
}

// ---- the panel ----

void HomePanel::Describe(pl::Reflect& r) {
    UIBase::Describe(r);
    r.Field("housePanelTrans", housePanelTrans);
    r.Field("upTrans", upTrans);
    r.Field("atlas_house", atlas_house);
    r.Field("houseItemTrans", houseItemTrans);
    r.Field("houseStyleItemTrans", houseStyleItemTrans);
    r.Field("bg_trans", bg_trans);
    r.Field("coinNotEnoughPopTrans", coinNotEnoughPopTrans);
    r.Field("text_coinAllNum", text_coinAllNum);
    r.Field("houseItemSpacing", houseItemSpacing);
    r.Field("houseStyleItemSpacing", houseStyleItemSpacing);
    r.Field("buildSceneName", buildSceneName);
    r.Method("OnClickBtn", &HomePanel::OnClickBtn);
}

void HomePanel::OnEnable() {
    if (!subscribed_) {
        if (GameData* data = GameData::Instance()) data->GameDataChangeEvent.Add(this, &HomePanel::HandleGameDataChangeEvent);
        if (GameBridge* bridge = GameBridge::Instance()) bridge->CallBackEvent.Add(this, &HomePanel::HandleCallBackEvent);
        subscribed_ = true;
    }
    // Coins and music may have changed while the panel was disabled and not listening, so both are
    // read afresh.
    ShowCoins();
    RefreshMusic();
}

void HomePanel::OnDisable() {
    if (subscribed_) {
        if (GameData* data = GameData::Instance())
            data->GameDataChangeEvent.Remove(this, &HomePanel::HandleGameDataChangeEvent);
        if (GameBridge* bridge = GameBridge::Instance())
            bridge->CallBackEvent.Remove(this, &HomePanel::HandleCallBackEvent);
        subscribed_ = false;
    }
    // Notices still showing are destroyed here instead of being left to the routine that made
    // them. That routine holds a Ref and checks it after its waits.
    for (pl::Ref<pl::GameObject>& notice : cashList)
        if (notice) world().Destroy(notice.Get());
    cashList.clear();
}

void HomePanel::Start() {
    UIBase::Start();
    if (housePanelTrans) {
        // The resting place is taken before a move can start; OnClickBtn computes both the raised
        // and the lowered position from it.
        pos_panel_init = housePanelTrans->localPosition();
        housePanelTrans->gameObject().SetActive(true);
    }
    isPanelUp = true;
    if (!bg_trans)
        if (HomeManager* home = HomeManager::Instance()) bg_trans.Reset(&home->transform());

    const std::map<int, HouseData>& table = Table();
    // Kind tiles, seeding every kind's default style on the way.
    currentSelectHouseItemID = 0;
    houseItemList.clear();
    // The first kind uses the scene's own tile and later ones use clones. Tiles are stored in id
    // order and later looked up by kind id, so the ids must run from 0 without gaps.
    for (const auto& [k, kind] : table) {
        pl::Transform* tileTrans = houseItemTrans.Get();
        if (!tileTrans) break;
        if (!houseItemList.empty())
            tileTrans = CloneTile(*houseItemTrans, static_cast<int>(houseItemList.size()), houseItemSpacing);
        HouseItem* tile = tileTrans ? tileTrans->gameObject().GetComponent<HouseItem>() : nullptr;
        if (!tile) {
            pl::log::Error("HomePanel: the kind tile '{}' has no HouseItem", houseItemTrans->gameObject().name());
            break;
        }
        // Defaults are stored before the style row and GetUnlockItemIndex read the lock states;
        // otherwise a default style would count as still locked.
        if (kind.HasDefault()) {
            SetSpecificStyleLockState(k, kind.defaultSelectID);
            SetHouseItemSpecificSelect(k, kind.defaultSelectID);
        }
        tile->InitSkin(k, pl::SpriteLibrary::FindSprite(atlas_house.ptr, kind.kindsName), kind.kindsName);
        tile->BtnShowStateControl(false);
        houseItemList.emplace_back(tile);
    }
    if (houseItemList.empty()) return;
    UpdateHouseItemImageStateControl(0);
    ShowCurrentHouseItemStyleItems();

    realHoueItemDic.clear();
    // Parts are found by object name, so a child of bg_trans must be named exactly like the kind's
    // kindsName. With duplicate names emplace keeps the first child.
    if (bg_trans)
        for (pl::Transform* child : bg_trans->children()) realHoueItemDic.emplace(child->gameObject().name(), child);
    // The saved look is restored without smoke, since nothing was bought just now.
    for (const auto& [k, kind] : table) DressPart(PartOf(kind.kindsName), GetHouseItemSpecificSelect(k), false);

    // Kind 0 was selected above, so this stays on it while it has a locked style and otherwise
    // moves to the first kind that has one.
    UpdateHouseItemImageStateControl(GetUnlockItemIndex());
    ShowCurrentHouseItemStyleItems();
}

pl::Transform* HomePanel::PartOf(const std::string& kindsName) const {
    auto it = realHoueItemDic.find(kindsName);
    return it == realHoueItemDic.end() ? nullptr : it->second.Get();
}

pl::Transform* HomePanel::ChosenPart() const {
    const HouseData* kind = Kind(currentSelectHouseItemID);
    return kind ? PartOf(kind->kindsName) : nullptr;
}

HouseStyleItem* HomePanel::StyleTile(int style) const {
    // The range check lets callers pass kNoStyle or a stored id that the current row has no tile
    // for.
    if (style < 0 || style >= static_cast<int>(houseStyleItemList.size())) return nullptr;
    return houseStyleItemList[static_cast<size_t>(style)].Get();
}

pl::Transform* HomePanel::CloneTile(pl::Transform& tmpl, int index, pl::Vec2 spacing) {
    pl::GameObject* clone = world().Instantiate(tmpl.gameObject(), tmpl.parent());
    if (!clone) return nullptr;
    // The offset counts from the template, not from the previous tile: index 2 with spacing (170,
    // 0) lands 340 to the right. The template must therefore stay where it was placed.
    const pl::Vec2 offset = spacing * static_cast<float>(index);
    clone->transform().SetLocalPosition(tmpl.localPosition() + pl::Vec3(offset.x, offset.y, 0.f));
    return &clone->transform();
}

void HomePanel::UpdateHouseItemImageStateControl(int kind) {
    // The old tile is switched off before the id is overwritten, as the id is the sole record of
    // which tile was lit. An id outside the list is still stored but lights nothing.
    if (currentSelectHouseItemID >= 0 && currentSelectHouseItemID < static_cast<int>(houseItemList.size()))
        if (HouseItem* old = houseItemList[static_cast<size_t>(currentSelectHouseItemID)].Get())
            old->BtnShowStateControl(false);
    currentSelectHouseItemID = kind;
    if (kind >= 0 && kind < static_cast<int>(houseItemList.size()))
        if (HouseItem* tile = houseItemList[static_cast<size_t>(kind)].Get()) tile->BtnShowStateControl(true);
}

// Tiles are pooled across kinds. With 5 tiles in the list, a kind of 3 styles hides tiles 3 and 4,
// while a kind of 6 reuses all five and clones one more at 5 x 250 = 1250 from the first. The list
// grows here and does not shrink.
void HomePanel::ShowCurrentHouseItemStyleItems() {
    const HouseData* kind = Kind(currentSelectHouseItemID);
    if (!kind) return;
    const int m = kind->StyleCount();
    const auto init = [&](HouseStyleItem& tile, int i) {
        const HouseStyleData* style = kind->Style(i);
        // Atlas sprites are looked up as kind name, underscore and style number, such as
        // "1_Role_2".
        const std::string icon = kind->kindsName + "_" + std::to_string(i);
        tile.InitSkin(i, pl::SpriteLibrary::FindSprite(atlas_house.ptr, icon), style ? style->unlockType : 0,
                      style ? style->price : 0);
    };
    for (size_t i = 0; i < houseStyleItemList.size(); ++i) {
        HouseStyleItem* tile = houseStyleItemList[i].Get();
        if (!tile) continue;
        const bool used = static_cast<int>(i) < m;
        tile->gameObject().SetActive(used);
        if (used) init(*tile, static_cast<int>(i));
    }
    while (static_cast<int>(houseStyleItemList.size()) < m && houseStyleItemTrans) {
        pl::Transform* t = houseStyleItemTrans.Get();
        // While the list is empty the template itself becomes tile 0; after that it is cloned.
        if (!houseStyleItemList.empty())
            t = CloneTile(*houseStyleItemTrans, static_cast<int>(houseStyleItemList.size()), houseStyleItemSpacing);
        HouseStyleItem* tile = t ? t->gameObject().GetComponent<HouseStyleItem>() : nullptr;
        if (!tile) {
            pl::log::Error("HomePanel: the style tile '{}' has no HouseStyleItem", houseStyleItemTrans->gameObject().name());
            break;
        }
        t->gameObject().SetActive(true);
        init(*tile, static_cast<int>(houseStyleItemList.size()));
        houseStyleItemList.emplace_back(tile);
    }
    // Lock states are applied after InitSkin has set up the tiles for this kind, and the selection
    // mark comes last.
    for (int i = 0; i < m; ++i)
        if (HouseStyleItem* tile = StyleTile(i)) tile->SetLockState(GetStyleLockState(currentSelectHouseItemID, i));
    currentSelectStyleID = GetHouseItemSpecificSelect(currentSelectHouseItemID);
    if (HouseStyleItem* tile = currentSelectStyleID >= 0 ? StyleTile(currentSelectStyleID) : nullptr)
        tile->SetSelectState(true);
    // The polling loop ends once a video is ready, so it has to be started again to update the
    // icons of the tiles just shown.
    RestartAdsPolling();
}

void HomePanel::RestartAdsPolling() {
    // Stopping by name first keeps a second loop from running beside the old one.
    StopRoutine("WaitCircleCheckAds");
    StartRoutine("WaitCircleCheckAds", WaitCircleCheckAds());
}

void HomePanel::UpdateAllVideoIcons() {
    // Pooled tiles hidden for a kind with fewer styles are skipped.
    for (pl::Ref<HouseStyleItem>& tile : houseStyleItemList)
        if (tile && tile->gameObject().activeSelf()) tile->UpdateVedioLoadingIcon(isCanPlayVedio);
}

pl::Routine HomePanel::WaitCircleCheckAds() {
    while (true) {
        GameBridge* bridge = GameBridge::Instance();
        isCanPlayVedio = bridge && bridge->SureIsCanPlayVedio();
        UpdateAllVideoIcons();
        // The icons are updated before this exit, so they show the ready state when the loop ends.
        // The first check is made without waiting, and later ones come one interval apart.
        if (isCanPlayVedio) co_return;
        co_await pl::Wait(kAdsPollInterval);
    }
}

void HomePanel::OnClickItem_HouseItem(HouseItem& item) {
    PlayClick();
    item.PlayClickAni();
    // Choosing the current kind again rebuilds nothing; it replays the click animation and turns
    // the camera.
    if (item.ItemIndex() != currentSelectHouseItemID) {
        UpdateHouseItemImageStateControl(item.ItemIndex());
        ShowCurrentHouseItemStyleItems();
        if (item.KindsName() == kRoleKind) {
            pl::Transform* part = PartOf(item.KindsName());
            for (pl::Transform* child : part ? part->children() : std::vector<pl::Transform*>{}) {
                // DressPart leaves at most one variant active, so the first active child is the
                // one being worn. A missing part gives an empty list and the loop does nothing.
                if (!child->gameObject().activeSelf()) continue;
                // The character's watch animation; the component lives with the level pieces.
                if (pl::Component* watch = child->gameObject().GetComponentByName("WatchEvent"))
                    watch->InvokeMethod("PlayCameraWatchAni");
                break;
            }
        }
    }
    if (HomeManager* home = HomeManager::Instance()) home->TarCameraTrans(PartOf(item.KindsName()));
}

void HomePanel::OnClickDecorateItem(HouseStyleItem& item) {
    if (HomeManager* home = HomeManager::Instance()) home->TarCameraTrans(ChosenPart());
    item.OnPointEnter();
    PlayClick();
    const int style = item.ItemIndex();
    // A click on the style already worn ends here, after the camera turn and the click effects.
    if (style == currentSelectStyleID) return;
    if (item.IsUnlocked() == HouseStyleItem::kUnlocked) {
        ChangeRealHouseAndStyleItem(style);
        return;
    }
    GameData* data = GameData::Instance();
    switch (item.UnLockType()) {
    case HouseStyleData::kUnlockByVideo: {
        GameBridge* bridge = GameBridge::Instance();
        isCanPlayVedio = bridge && bridge->SureIsCanPlayVedio();
        // Polling restarts even when no video is ready, so the icons change as soon as one is.
        RestartAdsPolling();
        if (!isCanPlayVedio || !bridge) return;
        // The style id and the callback type are set before the video starts, because
        // HandleCallBackEvent unlocks on a Vedio_House event with a stored id.
        storeVedioStyleId = style;
        bridge->SetVedioBackType(CallBackType::Vedio_House);
        MissionCustom(SDK_Event::kRVStart, currentSelectHouseItemID, kPlaceVideoUnlockHome);
        bridge->OnClickPlayVedio();
        return;
    }
    case HouseStyleData::kUnlockByCoins:
        if (!data) return;
        // An exact match is enough: 500 coins buy a style priced 500 and leave 0.
        if (data->CoinAllNum() >= item.PriceNum()) {
            data->SetCoinAllNum(data->CoinAllNum() - item.PriceNum());
            UnlockStyleItem(style);
        } else if (item.isCanPopCoinNotEnough) {
            // The flag holds back a second notice for the same tile until WaitPlayCoinNotEnoughAni
            // sets it again.
            item.isCanPopCoinNotEnough = false;
            StartRoutine(WaitPlayCoinNotEnoughAni(pl::Ref<HouseStyleItem>(&item)));
        }
        return;
    default:
        return;
    }
}

void HomePanel::UnlockStyleItem(int style) {
    MissionCustom(SDK_Event::kUnlockHomeItem, currentSelectHouseItemID, style);
    // The unlock is stored before the delay, so it is kept even if the panel goes away before the
    // style is shown. The routine gets the kind as a value because the selection can change while
    // it waits.
    SetSpecificStyleLockState(currentSelectHouseItemID, style);
    StartRoutine(WaitUnlockStyle(currentSelectHouseItemID, style));
}

pl::Routine HomePanel::WaitUnlockStyle(int kind, int style) {
    co_await pl::Wait(kUnlockShowDelay);
    // Tiles and selection are touched only if the bought style's kind is still on display;
    // StyleTile would otherwise return a tile of another kind.
    if (kind == currentSelectHouseItemID) {
        if (HouseStyleItem* tile = StyleTile(style)) tile->SetLockState(HouseStyleItem::kUnlocked);
        ChangeRealHouseAndStyleItem(style);
        co_return;
    }
    // The player chose another kind meanwhile: the bought style still goes on the house.
    SaveHouseItemSelect(kind, style);
    if (const HouseData* row = Kind(kind)) DressPart(PartOf(row->kindsName), style, true);
}

void HomePanel::ChangeRealHouseAndStyleItem(int style) {
    // The old mark is removed while currentSelectStyleID still names the old tile.
    if (HouseStyleItem* old = currentSelectStyleID >= 0 ? StyleTile(currentSelectStyleID) : nullptr)
        old->SetSelectState(false);
    currentSelectStyleID = style;
    if (HouseStyleItem* tile = StyleTile(style)) tile->SetSelectState(true);
    SaveHouseItemSelect(currentSelectHouseItemID, style);
    DressPart(ChosenPart(), style, true);
}

void HomePanel::DressPart(pl::Transform* part, int style, bool smoke) {
    if (!part) return;
    std::optional<pl::TemplateRef> smokeTemplate;
    // A style id is the child's position under the part: style 2 of four switches child 2 on and
    // children 0, 1 and 3 off. kNoStyle matches no child, so all variants end up hidden.
    for (int i = 0; i < part->childCount(); ++i) {
        pl::GameObject& variant = part->GetChild(i)->gameObject();
        if (i != style) {
            if (variant.activeSelf()) variant.SetActive(false);
            continue;
        }
        // A variant that is already showing is left alone, so choosing it again makes no new
        // smoke.
        if (variant.activeSelf()) continue;
        variant.SetActive(true);
        if (!smoke) continue;
        std::vector<HomePoint*> points;
        variant.GetComponentsInChildren(points, true);
        // The template is requested only when the variant has a HomePoint, and once found it is
        // reused for the remaining points.
        if (!points.empty() && !smokeTemplate) smokeTemplate = ResourcesManager::Instance().GetCommonTemplate(kSmokeTemplate);
        for (HomePoint* point : points) {
            if (!smokeTemplate) break;
            if (pl::GameObject* puff = world().InstantiateTemplate(smokeTemplate->name, &point->transform()))
                puff->transform().SetLocalPosition(pl::Vec3(0));
        }
    }
}

// The notice grows from 0 to 0.6 in the first 0.1 s, starts to shrink at 0.9 s and is destroyed at
// 1.0 s. The tile is taken as a Ref because it may be gone after a wait.
pl::Routine HomePanel::WaitPlayCoinNotEnoughAni(pl::Ref<HouseStyleItem> tile) {
    pl::GameObject* notice = nullptr;
    if (coinNotEnoughPopTrans && tile) {
        notice = world().Instantiate(coinNotEnoughPopTrans->gameObject(), &transform());
        if (notice) {
            cashList.emplace_back(notice);
            notice->SetActive(true);
            notice->transform().SetPosition(tile->transform().position());
            notice->transform().SetLocalScale(pl::Vec3(0));
            pl::Tweens::Scale(notice->transform(), kNoticeScale, kNoticePopTime);
        }
    }
    pl::Ref<pl::GameObject> held(notice);
    co_await pl::Wait(kNoticeStay);
    if (held) pl::Tweens::Scale(held->transform(), 0.f, kNoticePopTime);
    co_await pl::Wait(kNoticePopTime);
    // This runs even if no notice could be made, so the tile does not stay blocked.
    if (tile) tile->isCanPopCoinNotEnough = true;
    // The entry leaves cashList before the object is destroyed, while held can still be compared
    // with it. Dead entries are dropped in the same pass.
    std::erase_if(cashList, [&](const pl::Ref<pl::GameObject>& n) { return !n || n.Get() == held.Get(); });
    if (held) world().Destroy(held.Get());
}

void HomePanel::OnClickBtn(int btnIndex) {
    PlayClick();
    switch (btnIndex) {
    case kBtnRaise:
        if (!housePanelTrans) return;
        // An unfinished move is stopped so that two tweens do not pull the panel in different
        // directions.
        pl::Tweens::KillTweensOf(housePanelTrans.Get());
        if (isPanelUp) {
            if (upTrans) upTrans->SetLocalScale({1, 1, 1});
            // Targets are measured from pos_panel_init, not from where the panel is now, so quick
            // repeated clicks cannot make it drift. A rest height of 100 lowers to -200.
            pl::Tweens::LocalMove(*housePanelTrans, pos_panel_init - pl::Vec3(0, kPanelDrop, 0), kPanelMoveTime);
        } else {
            pl::Tweens::LocalMove(*housePanelTrans, pos_panel_init, kPanelMoveTime);
            if (upTrans) upTrans->SetLocalScale({1, -1, 1});
        }
        isPanelUp = !isPanelUp;
        return;
    case kBtnBack: {
        GameData* data = GameData::Instance();
        if (data) MissionCustom(SDK_Event::kBackSkinOrHome, data->LevelID(), SDK_Event::kPlaceHome);
        LoadSceneManager* loader = LoadSceneManager::Instance();
        if (!loader) {
            pl::log::Error("HomePanel: no LoadSceneManager to return to the level");
            return;
        }
        const std::string scene = data && data->CurrentIsInBonusState() ? loader->GetBonusLevel_SceneName()
                                                                        : loader->GetLevelId_SceneIndex();
        // With no scene name the panel stays open and usable.
        if (scene.empty()) return;
        loader->LoadSceneDirect(scene);
        // Deactivating the panel leads to OnDisable, which removes the event handlers and the
        // notices.
        gameObject().SetActive(false);
        return;
    }
    case kBtnBuild:
        if (LoadSceneManager* loader = LoadSceneManager::Instance()) loader->LoadSceneDirect(buildSceneName);
        return;
    default:
        return;
    }
}

void HomePanel::HandleGameDataChangeEvent(GameDataType type) {
    // Changes to the coin count arrive under the Diamond type.
    if (type == GameDataType::Diamond) ShowCoins();
    if (type == GameDataType::Music) RefreshMusic();
}

void HomePanel::HandleCallBackEvent(CallBackType type, const std::string&) {
    switch (type) {
    case CallBackType::VedioPlayFailed:
    case CallBackType::VedioClosed:
        // The stored style id is kept, so a Vedio_House event that follows a close still finds its
        // style.
        RestartAdsPolling();
        return;
    case CallBackType::Vedio_House:
        // Only a video this panel asked for unlocks anything.
        if (storeVedioStyleId < 0) return;
        UnlockStyleItem(storeVedioStyleId);
        // Clearing the id makes a repeated event for the same video do nothing.
        storeVedioStyleId = kNoStyle;
        if (GameData* data = GameData::Instance()) MissionCustom(SDK_Event::kRVComplete, data->LevelID(), kPlaceVideoUnlockHome);
        return;
    default:
        return;
    }
}

void HomePanel::RefreshMusic() {
    pl::AudioSource* music = gameObject().GetComponent<pl::AudioSource>();
    GameData* data = GameData::Instance();
    isCanPlayBGM = data && data->IsCanPlayBgm();
    if (!music) return;
    if (isCanPlayBGM) {
        // The home music replaces the run's main music, which the next level starts again.
        if (AudioManager* audio = AudioManager::Instance()) audio->BackMusicController(false);
        // A paused track goes on from where it stopped, and one already playing is left alone, so
        // calling this again does not restart the music.
        if (music->isPaused()) music->UnPause();
        else if (!music->isPlaying()) music->Play();
    } else {
        music->Pause();
    }
}

void HomePanel::ShowCoins() {
    GameData* data = GameData::Instance();
    // Without GameData the label keeps its old text instead of showing a false zero.
    if (text_coinAllNum && data) text_coinAllNum->SetText(std::to_string(data->CoinAllNum()));
}

void HomePanel::MissionCustom(int kind, int level, int place) const {
    // The event is dropped silently when the bridge or its SDK_Event is missing, so callers need
    // no check of their own.
    if (GameBridge* bridge = GameBridge::Instance())
        if (SDK_Event* events = bridge->sDK_Event.Get()) events->Mission_Custom(kind, level, place);
}

}  // namespace plumbline
