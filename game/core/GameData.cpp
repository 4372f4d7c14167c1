/*
 * Holds the player's progress and settings in memory and mirrors them to the preference store.
 * Awake publishes the instance, reads the records through Init and takes the table manager; Start
 * then reads the title tables, and StartLoadData loads the order tables and lets the loading panel
 * move on. A text record joins several values, so the setter of a recorded value changes its
 * field, rewrites the whole record and in some cases raises an event. A record that does not parse
 * is logged and copied aside before new values can replace it.
 */
#include "core/GameData.h"

#include <algorithm>

#include <fmt/format.h>

#include "base/Log.h"
#include "core/DataManager.h"
#include "core/LoadingPanel.h"
#include "core/PlayerConfigManager.h"
#include "core/PlayerPrefs.h"
#include "core/RecordText.h"
#include "scene/Reflect.h"
#include "scene/World.h"
#include "time/Time.h"

namespace plumbline {

namespace {

pl::Ref<GameData> g_instance;

constexpr const char* kInserRoutine = "WaitResetInserAdState";
constexpr const char* kRVRoutine = "WaitResetRVAdState";
// A record that was never written reads back as one empty piece.
constexpr size_t kAbsentPieces = 1;
constexpr size_t kMainPieces = 3;
constexpr size_t kAudioPieces = 3;
constexpr size_t kSkinPieces = 2;

// Logs a malformed record and keeps its text aside, so that what was stored survives the next
// write of the record. Very long texts are logged by their length only.
void LogMalformed(std::string_view key, const std::string& stored, const std::string& why) {
    constexpr size_t kLoggedChars = 200;
    const std::string shown = stored.size() <= kLoggedChars ? stored : fmt::format("<{} bytes>", stored.size());
    const std::string aside = std::string(key) + std::string(GameData::kMalformedKeySuffix);
    pl::log::Error("{} (key \"{}\", stored \"{}\": {}); keeping what still reads, the stored text is kept under \"{}\"",
                   GameData::kMalformedRecordLog, key, shown, why, aside);
    // There is one aside key per record, so a later malformed text for the same key replaces the
    // earlier one.
    PlayerPrefs::SetString(aside, stored);
}

// A piece read as a whole number within [lo, hi], else nothing.
std::optional<int> InRange(const std::vector<std::string>& pieces, size_t i, int lo, int hi) {
    // A missing piece gives nothing, just like an unreadable one, so a short record can be read
    // piece by piece without checking its count first.
    if (i >= pieces.size()) return std::nullopt;
    const auto v = RecordText::ParseInt(pieces[i]);
    if (!v || *v < lo || *v > hi) return std::nullopt;
    return v;
}

}  // namespace

GameData* GameData::Instance() { return g_instance.Get(); }

void GameData::Describe(pl::Reflect& r) {
    r.Field("isDebugVersion", isDebugVersion);
    r.Field("isNeedXiPanNewSuccessJudge", isNeedXiPanNewSuccessJudge);
    r.Field("Inser_cd_time", Inser_cd_time);
    r.Field("RV_cd_time", RV_cd_time);
    r.Field("gameStatsObj", gameStatsObj);
    r.Method("StartLoadData", &GameData::StartLoadData);
    r.Method("RemoveStoreData", &GameData::RemoveStoreData);
}

void GameData::Awake() {
    g_instance.Reset(this);
    world().DontDestroyOnLoad(&gameObject());
    Init();
    // Only the pointer is taken here; the title tables are first read in Start and the order
    // tables in StartLoadData.
    levelDataManager = &DataManager::m_LevelDataManager();
    pl::Time::SetTargetFrameRate(kTargetFrameRate);
}

void GameData::Start() {
    // The returned rows are dropped: these calls are made to load the title tables ahead of their
    // first real use.
    GetLevelTittleData(kFirstRow);
    GetBonusLevelTittleData(kFirstRow);
    GetToolTittleData(kFirstRow);
}

void GameData::Init() {
    isCanPlayInserAds = true;
    isCanPlayRVAds = true;
    ReadMainRecord();
    ReadAudioRecord();
    ReadSkinSelection();
    // An absent key reads as off, and so does any stored number other than 1.
    currentIsInBonusState = PlayerPrefs::GetInt(kBonusStateKey, kBonusStateOff) == kBonusStateOn;
}

// ---- reading the records ----

void GameData::ReadMainRecord() {
    const std::string stored = PlayerPrefs::GetString(kMainRecordKey);
    const std::vector<std::string> pieces = RecordText::Split(stored);
    // Only a record that is not there is a first run: one unreadable piece is malformed.
    if (stored.empty()) {
        levelId = kFirstRunLevel;
        // isDebugVersion must be settled before Awake runs, since the first-run coins are chosen
        // here and stored at once.
        coinAllNum = isDebugVersion ? kDebugFirstRunCoins : kFirstRunCoins;
        bonusLevelId = kFirstRunBonusLevel;
        // Written immediately, so the next launch finds a record and is no longer treated as a
        // first run.
        WriteMainRecord();
        return;
    }
    // Each piece that still reads is kept; the others take their first-run values.
    const auto level = InRange(pieces, 0, kMinLevel, kMaxLevel);
    const auto coins = InRange(pieces, 1, 0, kMaxCoins);
    const auto bonus = InRange(pieces, 2, kFirstRunBonusLevel, kMaxLevel);
    // For example "7/abc/3" keeps level 7 and bonus level 3, while the coins become 50, or 999999
    // in a debug build.
    levelId = level.value_or(kFirstRunLevel);
    coinAllNum = coins.value_or(isDebugVersion ? kDebugFirstRunCoins : kFirstRunCoins);
    bonusLevelId = bonus.value_or(kFirstRunBonusLevel);
    // The count is tested first, so a record of two pieces is reported by its count and not also
    // for the missing bonus level. A record of four pieces is reported too, although its first
    // three values may all be kept. Nothing is rewritten here; the stored text stays until a
    // setter writes the record.
    if (pieces.size() != kMainPieces)
        LogMalformed(kMainRecordKey, stored, fmt::format("{} pieces, expected {}", pieces.size(), kMainPieces));
    else if (!level || !coins || !bonus)
        LogMalformed(kMainRecordKey, stored, "a piece is not a whole number in range");
}

void GameData::ReadAudioRecord() {
    const std::string stored = PlayerPrefs::GetString(kAudioRecordKey);
    const std::vector<std::string> pieces = RecordText::Split(stored);
    if (stored.empty()) {
        isCanPlayBgm = isCanPlaySounEffect = isCanShake = true;
        WriteAudioRecord();
        return;
    }
    // Unlike the main record this one is all or nothing: a wrong count or a single unreadable flag
    // leaves all three switches as they were, which at launch is the true of their initialisers.
    if (pieces.size() != kAudioPieces) {
        LogMalformed(kAudioRecordKey, stored, fmt::format("{} pieces, expected {}", pieces.size(), kAudioPieces));
        return;
    }
    const auto bgm = RecordText::ParseFlag(pieces[0]);
    const auto sound = RecordText::ParseFlag(pieces[1]);
    const auto shake = RecordText::ParseFlag(pieces[2]);
    if (!bgm || !sound || !shake) {
        LogMalformed(kAudioRecordKey, stored, "a piece is not True or False");
        return;
    }
    isCanPlayBgm = *bgm;
    isCanPlaySounEffect = *sound;
    isCanShake = *shake;
}

void GameData::ReadSkinSelection() {
    // Cleared first, so each early return below leaves both ids at 0. An absent selection is not
    // written back, unlike an absent main or audio record.
    currentClothId = 0;
    currentTailId = 0;
    const std::string stored = PlayerPrefs::GetString(kSkinSelectionKey);
    const std::vector<std::string> pieces = RecordText::Split(stored);
    if (stored.empty()) return;
    if (pieces.size() != kSkinPieces) {
        LogMalformed(kSkinSelectionKey, stored, fmt::format("{} pieces, expected {}", pieces.size(), kSkinPieces));
        return;
    }
    const auto cloth = RecordText::ParseInt(pieces[0]);
    const auto tail = RecordText::ParseInt(pieces[1]);
    if (!cloth || !tail) {
        LogMalformed(kSkinSelectionKey, stored, "a piece is not a decimal integer");
        return;
    }
    // The ids are not compared with the skin table here, as its size is not known yet;
    // AnalysisClothLockData tests the cloth id before using it as an index.
    currentClothId = *cloth;
    currentTailId = *tail;
}

// ---- writing the records ----

void GameData::WriteMainRecord() {
    // Level 3 with 50 coins and bonus level 1 is stored as "3/50/1". The order must match the
    // piece indexes used in ReadMainRecord.
    PlayerPrefs::SetString(kMainRecordKey, fmt::format("{}{}{}{}{}", levelId, RecordText::kSeparator, coinAllNum,
                                                       RecordText::kSeparator, bonusLevelId));
}

void GameData::WriteAudioRecord() {
    // The order music, sound, shake must match the piece indexes in ReadAudioRecord, and the flag
    // texts must be ones that ParseFlag accepts.
    PlayerPrefs::SetString(kAudioRecordKey,
                           fmt::format("{}{}{}{}{}", RecordText::FlagText(isCanPlayBgm), RecordText::kSeparator,
                                       RecordText::FlagText(isCanPlaySounEffect), RecordText::kSeparator,
                                       RecordText::FlagText(isCanShake)));
}

void GameData::WriteSkinSelection() {
    PlayerPrefs::SetString(kSkinSelectionKey,
                           fmt::format("{}{}{}", currentClothId, RecordText::kSeparator, currentTailId));
}

// ---- setters ----

int GameData::ClampedSum(int a, int b, int lo, int hi) {
    // The sum is formed in 64 bits, because adding two large ints could overflow before the clamp
    // is reached. Within 0 and 999999999, 30 plus -50 gives 0, and 999999990 plus 20 gives
    // 999999999.
    const long long sum = static_cast<long long>(a) + b;
    return static_cast<int>(std::clamp<long long>(sum, lo, hi));
}

// The clamp inside SetCoinAllNum would come too late for an addition that had already overflowed,
// so the sum is bounded first.
void GameData::AddCoins(int amount) { SetCoinAllNum(ClampedSum(coinAllNum, amount, 0, kMaxCoins)); }

void GameData::SetCoinAllNum(int value) {
    // The field and the record are both updated before the event, so a listener that reads either
    // one sees the new value. The event is raised even when the value did not change.
    coinAllNum = std::clamp(value, 0, kMaxCoins);
    WriteMainRecord();
    TriggerGameDataChangeEvent(GameDataType::Diamond);
}

void GameData::SetLevelID(int value) {
    levelId = std::clamp(value, kMinLevel, kMaxLevel);
    WriteMainRecord();
    TriggerGameDataChangeEvent(GameDataType::Level);
}

void GameData::ChangeLevelID(int num) {
    // From level 2, a num of -5 gives level 1.
    levelId = ClampedSum(levelId, num, kMinLevel, kMaxLevel);
    WriteMainRecord();
}

void GameData::SetBonusLevelId(int value) {
    bonusLevelId = std::clamp(value, kFirstRunBonusLevel, kMaxLevel);
    WriteMainRecord();
}

void GameData::SetCurrentIsInBonusState(bool value) {
    // This state has its own key, so the main record is not rewritten, and no event is raised.
    currentIsInBonusState = value;
    PlayerPrefs::SetInt(kBonusStateKey, value ? kBonusStateOn : kBonusStateOff);
}

void GameData::SetIsCanPlayBgm(bool value) {
    isCanPlayBgm = value;
    WriteAudioRecord();
    TriggerGameDataChangeEvent(GameDataType::Music);
}

void GameData::SetIsCanPlaySounEffect(bool value) {
    isCanPlaySounEffect = value;
    WriteAudioRecord();
    TriggerGameDataChangeEvent(GameDataType::Sound);
}

void GameData::SetIsCanShake(bool value) {
    isCanShake = value;
    WriteAudioRecord();
    TriggerGameDataChangeEvent(GameDataType::Shake);
}

void GameData::SetCurrentClothId(int value) {
    // Cloth and tail share one record, so changing either rewrites both.
    currentClothId = value;
    WriteSkinSelection();
}

void GameData::SetCurrentTailId(int value) {
    currentTailId = value;
    WriteSkinSelection();
}

// ---- skin ownership ----

void GameData::SetCloth_lock_list(std::vector<int> list) {
    cloth_lock_list = std::move(list);
    SaveClothLockListData();
}

std::vector<int>& GameData::AnalysisClothLockData(int num) {
    // The list is built once: when it already has entries it is returned as it is, whatever num
    // says.
    if (!cloth_lock_list.empty()) return cloth_lock_list;
    const std::string stored = PlayerPrefs::GetString(kClothLockKey);
    const std::vector<std::string> pieces = RecordText::Split(stored);
    if (pieces.size() == kAbsentPieces) {
        // A negative num is raised to 0, because the cast to size_t would otherwise ask for an
        // enormous list.
        cloth_lock_list.assign(static_cast<size_t>(std::max(num, 0)), kNotOwned);
        if (currentClothId >= 0 && currentClothId < num) {
            // The worn skin has to count as owned: with 4 skins and cloth id 0 the new list is 1,
            // 0, 0, 0.
            cloth_lock_list[static_cast<size_t>(currentClothId)] = kOwned;
        } else {
            pl::log::Warn("GameData: worn skin {} is outside the {} skins of the table; none marked owned",
                          currentClothId, num);
        }
        SaveClothLockListData();
        return cloth_lock_list;
    }
    // Skins added to the table later start unowned; the list is not rewritten here.
    for (int i = 0; i < num; ++i) {
        const size_t at = static_cast<size_t>(i);
        // With 3 stored entries and a num of 5, entries 3 and 4 are added as not owned. With more
        // stored entries than num, the surplus is not read into the list.
        if (at >= pieces.size()) {
            cloth_lock_list.push_back(kNotOwned);
            continue;
        }
        const auto entry = RecordText::ParseInt(pieces[at]);
        if (!entry) LogMalformed(kClothLockKey, stored, fmt::format("entry {} is not a decimal integer, read as not owned", i));
        cloth_lock_list.push_back(entry.value_or(kNotOwned));
    }
    return cloth_lock_list;
}

void GameData::SaveClothLockListData() {
    // With no entries, as before the list is first built, the stored record is left alone instead
    // of being overwritten.
    if (cloth_lock_list.empty()) return;
    PlayerPrefs::SetString(kClothLockKey, RecordText::JoinInts(cloth_lock_list));
}

// ---- advert cool-downs ----

void GameData::SetIsCanPlayInserAds(bool value) {
    // Compared before the field is overwritten, so setting false again during a cool-down does not
    // start a second wait.
    const bool starts = isCanPlayInserAds && !value;
    isCanPlayInserAds = value;
    if (starts) StartRoutine(kInserRoutine, WaitResetInserAdState());
}

void GameData::SetIsCanPlayRVAds(bool value) {
    // The same test as for interstitials, but on its own flag and routine, so the two cool-downs
    // run independently.
    const bool starts = isCanPlayRVAds && !value;
    isCanPlayRVAds = value;
    if (starts) StartRoutine(kRVRoutine, WaitResetRVAdState());
}

pl::Routine GameData::WaitResetInserAdState() {
    co_await pl::Wait(Inser_cd_time);
    // Set directly and without an event, so code that waits for the cool-down to end has to ask
    // IsCanPlayInserAds.
    isCanPlayInserAds = true;
}

pl::Routine GameData::WaitResetRVAdState() {
    co_await pl::Wait(RV_cd_time);
    isCanPlayRVAds = true;
}

// ---- tables ----

const LevelData* GameData::GetLevelTittleData(int id) {
    // The manager is null until Awake has run, and callers then get no row, just as for a row that
    // is not there.
    return levelDataManager ? levelDataManager->GetData(LevelDataManager::kLevelTitle, id) : nullptr;
}

const LevelData* GameData::GetBonusLevelTittleData(int id) {
    return levelDataManager ? levelDataManager->GetData(LevelDataManager::kBonusTitle, id) : nullptr;
}

const LevelData* GameData::GetToolTittleData(int id) {
    return levelDataManager ? levelDataManager->GetData(LevelDataManager::kToolTitle, id) : nullptr;
}

std::optional<int> GameData::CurrentLevelSceneNumber(std::string* problem) {
    if (!levelDataManager) {
        if (problem) *problem = "the level tables are not loaded";
        return std::nullopt;
    }
    // allnum is the default of 16 rows until StartLoadData has counted the order table.
    return levelDataManager->LevelSceneNumber(levelId, allnum, problem);
}

std::optional<int> GameData::CurrentBonusSceneNumber(std::string* problem) {
    if (!levelDataManager) {
        if (problem) *problem = "the level tables are not loaded";
        return std::nullopt;
    }
    // Likewise bonusLevelAllNum stays at its default of 5 until StartLoadData replaces it.
    return levelDataManager->BonusSceneNumber(bonusLevelId, bonusLevelAllNum, problem);
}

void GameData::StartLoadData() {
    PlayerConfigManager* config = PlayerConfigManager::Instance();
    // Comes before GetSorderIndex is asked below, since this call settles the variants.
    if (config) config->SetIsNeedGetFromServer(false);
    if (levelDataManager) {
        // The rows themselves are not needed: reading one loads its table, so the counts below
        // come from loaded tables.
        levelDataManager->GetData(LevelDataManager::kLevelOrder, kFirstRow);
        levelDataManager->GetData(LevelDataManager::kBonusOrder, kFirstRow);
        levelDataManager->GetData(LevelDataManager::kToolOrder, kFirstRow);
        allnum = levelDataManager->Count(LevelDataManager::kLevelOrder);
        bonusLevelAllNum = levelDataManager->Count(LevelDataManager::kBonusOrder);
        toolNum = levelDataManager->Count(LevelDataManager::kToolOrder);
    }
    // Without a config manager, or with another variant, the interval fields keep the values they
    // have.
    if (config && config->GetSorderIndex() == kIntervalVariant) UseVariantIntervals();
    // The panel is released only after the counts and intervals are in place, so the scene it
    // opens does not start with the defaults by accident of timing.
    TellLoadingPanel();
    if (pl::GameObject* stats = gameStatsObj.Get()) {
        if (stats->activeSelf()) pl::log::Error("GameData: gameStatsObj '{}' is already active", stats->name());
        stats->SetActive(true);
    }
}

void GameData::UseVariantIntervals() {
    // For example level_enterStage_2 goes from its default 14 to 16 and levelNumToChangeTool_0
    // from 2 to 4, while the two stage_2 intervals are 4 and 2 in both sets. Nothing here restores
    // the defaults afterwards.
    const LevelIntervals& v = kVariant1Intervals;
    levelNumToChangeTool_0 = v.levelNumToChangeTool_0;
    levelNumToPopBonusLevel_0 = v.levelNumToPopBonusLevel_0;
    level_enterStage_1 = v.level_enterStage_1;
    levelNumToChangeTool = v.levelNumToChangeTool;
    levelNumToPopBonusLevel = v.levelNumToPopBonusLevel;
    level_enterStage_2 = v.level_enterStage_2;
    levelNumToChangeTool_stage_2 = v.levelNumToChangeTool_stage_2;
    levelNumToPopBonusLevel_stage_2 = v.levelNumToPopBonusLevel_stage_2;
}

void GameData::TellLoadingPanel() {
    if (LoadingPanel* panel = LoadingPanel::Instance()) panel->SetIsCanChangeScene(true);
}

// Because the fields keep their values, the next setter that writes a record stores its old
// neighbours again; first-run values appear only once the records are read anew.
void GameData::RemoveStoreData() { PlayerPrefs::DeleteAll(); }

}  // namespace plumbline
