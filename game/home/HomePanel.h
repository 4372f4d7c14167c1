#pragma once
// The panel of the home scene: a row of kind tiles (one per kind of the house table) and a row
// of style tiles for the chosen kind. An unlocked style shows on the house at once with a puff
// of smoke; a locked one is bought with coins or unlocked by a rewarded video. Its static
// operations hold the stored decoration state:
//   "HouseLock <kind><style>"   1 when the style is unlocked (missing: locked)
//   "HouseCurrSelect<kind>"     the style the kind shows (missing: -1, none)
#include <map>
#include <string>
#include <vector>

#include "base/MathUtil.h"
#include "base/Object.h"
#include "core/GameDataType.h"
#include "core/UIBase.h"
#include "render/SpriteAtlas.h"
#include "scene/Resources.h"
#include "services/CallBackType.h"
#include "time/Routine.h"

namespace pl {
class GameObject;
class RectTransform;
class Text;
class Transform;
}  // namespace pl

namespace plumbline {

class HouseItem;
class HouseStyleItem;

class HomePanel : public UIBase {
    PL_COMPONENT(HomePanel)
public:
    static constexpr const char* kLockKeyPrefix = "HouseLock ";
    static constexpr const char* kSelectKeyPrefix = "HouseCurrSelect";
    static constexpr int kNoStyle = -1;
    static constexpr int kStyleUnlocked = 1;
    static constexpr int kBtnBack = 1;
    static constexpr int kBtnRaise = 2;
    static constexpr int kBtnBuild = 3;
    static constexpr float kClickVolume = 1.f;
    // Raising and lowering the panel.
    static constexpr float kPanelMoveTime = 0.2f;
    static constexpr float kPanelDrop = 300.f;
    // A bought style shows this long after the purchase.
    static constexpr float kUnlockShowDelay = 0.2f;
    static constexpr float kAdsPollInterval = 1.f;
    // The short-coins notice: pops to kNoticeScale over kNoticePopTime, stays, shrinks away.
    static constexpr float kNoticeScale = 0.6f;
    static constexpr float kNoticePopTime = 0.1f;
    static constexpr float kNoticeStay = 0.9f;
    // The kind whose choice plays the character's watch animation.
    static constexpr const char* kRoleKind = "1_Role";
    static constexpr const char* kSmokeTemplate = "Somke";
    // Analytics place of the house video ("VideoUnlockHomeBtn").
    static constexpr int kPlaceVideoUnlockHome = 9;
    static constexpr const char* kDefaultBuildScene = "Game_build";
    static constexpr float kDefaultKindSpacing = 170.f;
    static constexpr float kDefaultStyleSpacing = 250.f;

    // ---- the stored decoration state ----
    static std::string LockKey(int id, int id_samll);
    static std::string SelectKey(int id);
    static void SetSpecificStyleLockState(int id, int id_samll);
    static int GetStyleLockState(int id, int id_samll);
    // Stores the choice only when the kind has none yet.
    static void SetHouseItemSpecificSelect(int id, int selectValue);
    static void SaveHouseItemSelect(int id, int selectValue);
    static int GetHouseItemSpecificSelect(int id);
    // True when kind `id` still has a locked style.
    static bool JudgeHouseItemIsUnlock(int id);
    // Loads the table; true when no kind has a locked style.
    static bool CheckIsAllUnlockedHomeAndSetState();
    // The chosen kind while it has something to unlock, else the first kind that has, else the
    // chosen kind.
    int GetUnlockItemIndex() const;

    // ---- scene data ----
    pl::Ref<pl::Transform> housePanelTrans;
    pl::Vec3 pos_panel_init{0};
    bool isPanelUp = true;
    pl::Ref<pl::Transform> upTrans;
    pl::Asset<pl::SpriteAtlas> atlas_house;
    pl::Ref<pl::Transform> houseItemTrans;
    std::vector<pl::Ref<HouseItem>> houseItemList;
    pl::Ref<pl::Transform> houseStyleItemTrans;
    std::vector<pl::Ref<HouseStyleItem>> houseStyleItemList;
    pl::Ref<pl::Transform> bg_trans;
    int currentSelectHouseItemID = -1;
    int currentSelectStyleID = kNoStyle;
    bool isCanPlayVedio = true;
    int storeVedioStyleId = kNoStyle;
    bool isCanPlayBGM = false;
    pl::Ref<pl::Transform> coinNotEnoughPopTrans;
    std::vector<pl::Ref<pl::GameObject>> cashList;
    pl::Ref<pl::Text> text_coinAllNum;
    // Tile i sits at the first tile's place plus i times this (canvas units).
    pl::Vec2 houseItemSpacing{kDefaultKindSpacing, 0};
    pl::Vec2 houseStyleItemSpacing{kDefaultStyleSpacing, 0};
    // The build scene the build button opens.
    std::string buildSceneName = kDefaultBuildScene;

    void OnClickBtn(int btnIndex);
    void OnClickItem_HouseItem(HouseItem& item);
    void OnClickDecorateItem(HouseStyleItem& item);
    void HandleGameDataChangeEvent(GameDataType type);
    void HandleCallBackEvent(CallBackType type, const std::string& info);

    // The part object of a kind, or nullptr.
    pl::Transform* PartOf(const std::string& kindsName) const;
    pl::Transform* ChosenPart() const;

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Describe(pl::Reflect& r) override;

private:
    void UpdateHouseItemImageStateControl(int kind);
    void ShowCurrentHouseItemStyleItems();
    void UnlockStyleItem(int style);
    void ChangeRealHouseAndStyleItem(int style);
    // Shows variant `style` of a part object, with smoke where it is switched on.
    void DressPart(pl::Transform* part, int style, bool smoke);
    void RestartAdsPolling();
    void UpdateAllVideoIcons();
    void RefreshMusic();
    void ShowCoins();
    void MissionCustom(int kind, int level, int place) const;
    HouseStyleItem* StyleTile(int style) const;
    // A clone of a tile template under its parent, placed `index` spacings along the row.
    pl::Transform* CloneTile(pl::Transform& tmpl, int index, pl::Vec2 spacing);
    pl::Routine WaitCircleCheckAds();
    pl::Routine WaitUnlockStyle(int kind, int style);
    pl::Routine WaitPlayCoinNotEnoughAni(pl::Ref<HouseStyleItem> tile);

    std::map<std::string, pl::Ref<pl::Transform>> realHoueItemDic;
    bool subscribed_ = false;
};

}  // namespace plumbline
