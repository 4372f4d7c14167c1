#pragma once
// The player's lasting state: level, coins, bonus level and state, skins and the audio switches,
// read from the preference store once at creation and written back by each setter as a whole
// record. Lives on a start-scene object that survives every scene load, so its advert cool-down
// routines keep running across loads.
//
// Records ("/"-joined decimal numbers or True/False):
//   "GameMainData_Kelvarn"  LevelID/CoinAllNum/BonusLevelId
//   "Music"                 IsCanPlayBgm/IsCanPlaySounEffect/IsCanShake
//   "Skin_SelectedID"       CurrentClothId/CurrentTailId
//   "Cloth_LockInfoID"      one 1 (owned) or 0 per skin id
//   "BonusState"            integer 1 or 0
#include <optional>
#include <vector>

#include <cstdint>  // base/Event.h uses uintptr_t without including it

#include "base/Event.h"
#include "core/GameDataType.h"
#include "core/LevelData.h"
#include "core/StringManager.h"
#include "scene/GameObject.h"
#include "time/Behaviour.h"

namespace plumbline {

class LevelDataManager;

class GameData : public pl::Behaviour {
    PL_COMPONENT(GameData)
public:
    static constexpr std::string_view kMainRecordKey = StringManager::GameMainData;
    static constexpr std::string_view kAudioRecordKey = StringManager::Music;
    static constexpr std::string_view kSkinSelectionKey = StringManager::SkinSelectedID;
    static constexpr std::string_view kClothLockKey = StringManager::ClothLockedInfoID;
    static constexpr std::string_view kBonusStateKey = StringManager::BonusState;
    static constexpr const char* kMalformedRecordLog = "数据有误";

    static constexpr int kFirstRunLevel = 1;
    static constexpr int kFirstRunCoins = 50;
    static constexpr int kDebugFirstRunCoins = 999999;
    static constexpr int kFirstRunBonusLevel = 1;
    static constexpr int kMinLevel = 1;
    // The largest level, bonus level and coin count kept: arithmetic stops there, and a stored
    // value beyond them (or below the least) is malformed.
    static constexpr int kMaxLevel = 999'999;
    static constexpr int kMaxCoins = 999'999'999;
    // A malformed record's text is kept under its key with this ending before it can be
    // overwritten.
    static constexpr std::string_view kMalformedKeySuffix = "_Malformed";
    static constexpr int kBonusStateOn = 1;
    static constexpr int kBonusStateOff = 0;
    static constexpr int kOwned = 1;
    static constexpr int kNotOwned = 0;
    static constexpr int kTargetFrameRate = 60;
    static constexpr float kDefaultInserCdTime = 15;
    static constexpr int kDefaultLevelOrderRows = 16;
    static constexpr int kDefaultBonusOrderRows = 5;
    // The table row read when the scene starts, which loads the three title tables.
    static constexpr int kFirstRow = 1;
    // The level variant that switches the level-interval numbers.
    static constexpr int kIntervalVariant = 1;

    // The live store, or nullptr before the start scene has created it.
    static GameData* Instance();

    // ---- settings (scene data) ----
    // Debug build: 999999 first-run coins instead of 50; also read by the bridge and analytics.
    bool isDebugVersion = false;
    // Selects the newer sucker success test for the level controller.
    bool isNeedXiPanNewSuccessJudge = false;
    float Inser_cd_time = kDefaultInserCdTime;  // seconds between interstitials
    float RV_cd_time = 0;                       // seconds of the rewarded-video cool-down
    // Carries the Chinese analytics starter; activated by StartLoadData.
    pl::Ref<pl::GameObject> gameStatsObj;

    // ---- table counts ----
    int allnum = kDefaultLevelOrderRows;
    int toolNum = 0;
    int bonusLevelAllNum = kDefaultBonusOrderRows;
    int allNum() const { return allnum; }
    int ToolNum() const { return toolNum; }
    LevelDataManager* LevelManager() const { return levelDataManager; }

    // ---- the eight level-interval numbers, in the order SetLevelBonusInterValue passes them ----
    // The numbers used when the level variant is 1 (every normal start); the fields below
    // hold the defaults.
    struct LevelIntervals {
        int levelNumToChangeTool_0, levelNumToPopBonusLevel_0, level_enterStage_1, levelNumToChangeTool,
            levelNumToPopBonusLevel, level_enterStage_2, levelNumToChangeTool_stage_2, levelNumToPopBonusLevel_stage_2;
    };
    static constexpr LevelIntervals kVariant1Intervals{
        .levelNumToChangeTool_0 = 4,
        .levelNumToPopBonusLevel_0 = 2,
        .level_enterStage_1 = 4,
        .levelNumToChangeTool = 4,
        .levelNumToPopBonusLevel = 2,
        .level_enterStage_2 = 16,
        .levelNumToChangeTool_stage_2 = 4,
        .levelNumToPopBonusLevel_stage_2 = 2,
    };
    int levelNumToChangeTool_0 = 2;
    int levelNumToPopBonusLevel_0 = 1;
    int level_enterStage_1 = 2;
    int levelNumToChangeTool = 3;
    int levelNumToPopBonusLevel = 1;
    int level_enterStage_2 = 14;
    int levelNumToChangeTool_stage_2 = 4;
    int levelNumToPopBonusLevel_stage_2 = 2;

    // ---- launch flags: memory only, false at each launch ----
    bool CurrentResartState = false;          // the player restarted the level
    bool CurentStartFromFailedPanel = false;  // the player retried from the failure panel
    bool isUnLockSkinByWWJ = false;           // the claw machine has given a skin

    // Raised after the record is written when coins, level or an audio switch is set.
    pl::Event<GameDataChangeHandle> GameDataChangeEvent;

    void Describe(pl::Reflect& r) override;
    void Awake() override;
    void Start() override;

    // ---- coins, level, bonus ----
    int CoinAllNum() const { return coinAllNum; }
    // Stores, writes the main record, raises Diamond.
    void SetCoinAllNum(int value);
    int LevelID() const { return levelId; }
    // Stores the value raised to at least 1, writes the main record, raises Level.
    void SetLevelID(int value);
    // Adds num without a lower bound and writes the main record; raises nothing.
    void ChangeLevelID(int num);
    // Adds (or with a negative amount takes) coins, stopping at 0 and at kMaxCoins.
    void AddCoins(int amount);
    // a + b kept within [lo, hi], without overflowing.
    static int ClampedSum(int a, int b, int lo, int hi);
    int BonusLevelId() const { return bonusLevelId; }
    void SetBonusLevelId(int value);
    bool CurrentIsInBonusState() const { return currentIsInBonusState; }
    // Stores and writes "BonusState" as 1 or 0.
    void SetCurrentIsInBonusState(bool value);

    // ---- audio switches: each setter writes the audio record and raises Music, Sound or Shake ----
    bool IsCanPlayBgm() const { return isCanPlayBgm; }
    void SetIsCanPlayBgm(bool value);
    bool IsCanPlaySounEffect() const { return isCanPlaySounEffect; }
    void SetIsCanPlaySounEffect(bool value);
    bool IsCanShake() const { return isCanShake; }
    void SetIsCanShake(bool value);

    // ---- skins ----
    int CurrentClothId() const { return currentClothId; }
    void SetCurrentClothId(int value);
    int CurrentTailId() const { return currentTailId; }
    void SetCurrentTailId(int value);
    const std::vector<int>& Cloth_lock_list() const { return cloth_lock_list; }
    // Takes the list as the ownership list and writes it.
    void SetCloth_lock_list(std::vector<int> list);
    // The ownership list, built on first use for `num` skins. Callers that change entries in
    // place call SaveClothLockListData afterwards.
    std::vector<int>& AnalysisClothLockData(int num);
    // Writes the ownership list (only when it has entries).
    void SaveClothLockListData();

    // ---- advert cool-downs ----
    bool IsCanPlayInserAds() const { return isCanPlayInserAds; }
    // Setting it from true to false starts WaitResetInserAdState (Inser_cd_time seconds).
    void SetIsCanPlayInserAds(bool value);
    bool IsCanPlayRVAds() const { return isCanPlayRVAds; }
    // Setting it from true to false starts WaitResetRVAdState (RV_cd_time seconds).
    void SetIsCanPlayRVAds(bool value);

    // ---- tables ----
    // Row `id` of the level title, bonus title and tool title tables, or nullptr.
    const LevelData* GetLevelTittleData(int id);
    const LevelData* GetBonusLevelTittleData(int id);
    const LevelData* GetToolTittleData(int id);
    // The scene number the order table gives for the current level and bonus level; when there
    // is none and `problem` is given, it says why with the table's document and row.
    std::optional<int> CurrentLevelSceneNumber(std::string* problem = nullptr);
    std::optional<int> CurrentBonusSceneNumber(std::string* problem = nullptr);

    // Settles the variants, loads the three order tables and takes their counts, switches the
    // level-interval numbers for variant 1, lets the loading panel change scene and activates
    // gameStatsObj. Safe to call again.
    void StartLoadData();

    // Passes the eight level-interval numbers to the result panel or the progress bar.
    template <class Receiver>
    void SetLevelBonusInterValue(Receiver& receiver) const {
        receiver.SetSomeToolAwardSorderData(levelNumToChangeTool_0, levelNumToPopBonusLevel_0, level_enterStage_1,
                                            levelNumToChangeTool, levelNumToPopBonusLevel, level_enterStage_2,
                                            levelNumToChangeTool_stage_2, levelNumToPopBonusLevel_stage_2);
    }

    void TriggerGameDataChangeEvent(GameDataType type) { GameDataChangeEvent.Invoke(type); }
    // Erases every key of the preference store; memory is unchanged (a debug control).
    void RemoveStoreData();

private:
    void Init();
    void ReadMainRecord();
    void ReadAudioRecord();
    void ReadSkinSelection();
    void WriteMainRecord();
    void WriteAudioRecord();
    void WriteSkinSelection();
    void UseVariantIntervals();
    void TellLoadingPanel();
    pl::Routine WaitResetInserAdState();
    pl::Routine WaitResetRVAdState();

    LevelDataManager* levelDataManager = nullptr;
    int levelId = kFirstRunLevel;
    int coinAllNum = kFirstRunCoins;
    int bonusLevelId = kFirstRunBonusLevel;
    bool currentIsInBonusState = false;
    bool isCanPlayBgm = true;
    bool isCanPlaySounEffect = true;
    bool isCanShake = true;
    int currentClothId = 0;
    int currentTailId = 0;
    std::vector<int> cloth_lock_list;
    bool isCanPlayInserAds = true;
    bool isCanPlayRVAds = true;
};

}  // namespace plumbline
