#pragma once
// Every analytics report goes through here. Callers describe what happened with an event kind,
// a level number and a place index (Mission_Custom); this turns them into the events of the
// product-analytics, mission analytics and attribution services, and keeps the rewarded-video
// and retention milestones (persisted in Chinese builds only).
#include <array>
#include <chrono>
#include <functional>
#include <string>
#include <string_view>

#include "services/SDK_Event_GameStats.h"
#include "time/Behaviour.h"

namespace plumbline {

class SDK_Event : public pl::Behaviour {
    PL_COMPONENT(SDK_Event)
public:
    // ---- event kinds (Mission_Custom's first argument) ----
    static constexpr int kRVStart = 0;
    static constexpr int kRVComplete = 1;
    static constexpr int kInterstitialBegin = 2;
    static constexpr int kInterstitialEnd = 3;
    static constexpr int kLevelStart = 4;
    static constexpr int kLevelComplete = 5;
    static constexpr int kLevelFailed = 6;
    static constexpr int kClickZhuYe = 7;
    static constexpr int kClickZhuYeBonus = 8;
    static constexpr int kUnlockSkin = 10;
    static constexpr int kEnterSkinOrHome = 11;
    static constexpr int kBackSkinOrHome = 12;
    static constexpr int kUnlockHomeItem = 13;
    // ---- milestones (Mission_Custom_Second's first argument) ----
    static constexpr int kMilestoneDay3 = 12;
    static constexpr int kMilestoneDay7 = 13;
    static constexpr int kMilestoneRewarded5 = 14;
    static constexpr int kMilestoneRewarded15 = 15;
    static constexpr int kMilestoneInterstitial = 16;
    static constexpr int kRewardedCountForMilestone5 = 5;
    static constexpr int kRewardedCountForMilestone15 = 15;
    // ---- place indices ----
    static constexpr int kNoPlace = -1;
    static constexpr int kPlaceLevelComplete = 0;
    static constexpr int kPlaceRestart = 1;  // a failure through the restart button
    static constexpr int kPlaceZhuYeBtn = 4;
    static constexpr int kPlaceLevelCompleteBonus = 10;
    static constexpr int kPlaceHome = 14;
    static constexpr int kPlaceSkin = 15;
    static constexpr std::array<std::string_view, 18> kPlaces{
        "LevelComplete",        "Revive",           "MuitiCoin",           "NewSkin",
        "ZhuYeBtn",             "BonusOver",        "BonusStart",          "SkipMainPanel",
        "SkipFailedPanel",      "VideoUnlockHomeBtn", "LevelComplete_Bonus", "SkipMainPanel_Bonus",
        "SkipFailedPanel_Bonus", "SkinPanel_GetCoin", "Home",               "Skin",
        "WWJ_getSkin",          "WWJ_getPayNum"};
    // Places whose level parameter is named "level_Bonus".
    static constexpr std::array<int, 5> kBonusPlaces{5, 6, 10, 11, 12};
    static constexpr int kLevelDigits = 4;
    static constexpr const char* kLevelPrefix = "Level";
    static constexpr const char* kBonusLevelPrefix = "BonusLevel";
    static constexpr const char* kMissionPrefix = "Level_";
    static constexpr const char* kBonusMissionPrefix = "BonusLevel_";
    static constexpr const char* kHomeItemPrefix = "id_";
    static constexpr const char* kLevelParam = "level";
    static constexpr const char* kBonusLevelParam = "level_Bonus";
    static constexpr const char* kPlaceParam = "place";
    static constexpr const char* kReasonRestart = "clickZhuYe";
    static constexpr const char* kReasonFailed = "failed";
    // ---- persisted keys (Chinese builds) ----
    static constexpr const char* kCompleteVedioKey = "CompleteVedioSuccessNum";
    static constexpr const char* kDay3Key = "Day3";
    static constexpr const char* kDay7Key = "Day7";
    static constexpr const char* kDateTime3Key = "DateTime_3";
    static constexpr const char* kDateTime7Key = "DateTime_7";
    static constexpr const char* kSentText = "true";
    static constexpr const char* kNotSentText = "false";
    static constexpr const char* kDateTimeFormat = "%Y-%m-%d %H:%M:%S";  // local time
    // Days from the coming midnight to the start of the third and the seventh day.
    static constexpr int kDaysToDay3 = 1;
    static constexpr int kDaysToDay7 = 5;
    // Delay of the retention check once both services have started.
    static constexpr float kJudgeDayDelay = 0.5f;

    using Clock = std::function<std::chrono::system_clock::time_point()>;

    SDK_Event_GameStats _sdkEventGameStats;
    bool isDebug = false;          // the store's isDebugVersion
    bool isChinese = false;        // the bridge's IsChineseVersion
    bool isAndroidSystem = false;  // the bridge's IsAndroidOS()
    int completeVedioSuccessNum = 0;
    bool isDay3EventTrigger = false;
    bool isDay7EventTrigger = false;
    // The wall clock for the retention check (tests set their own).
    Clock clock = [] { return std::chrono::system_clock::now(); };

    void Start() override;

    // The main entry: event kind, level number and place index.
    void Mission_Custom(int _name, int _level, int value_2_index);
    // Milestone events 12..16 with an attribution token and a mission custom event.
    void Mission_Custom_Second(int _name, const std::string& levelStr, int value_2_index);
    // Missions of the mission analytics service, named "Level_0007" or "BonusLevel_0007".
    void Mission_Begin(int _level, bool isBonusLevel);
    void Mission_Completed(int _level, bool isBonusLevel);
    void Mission_Failed(int _level, const std::string& _reason, bool isBonusLevel);
    // The day-3 and day-7 retention check (Chinese builds).
    void JudgePlayGameDayNum();
    // "Level" + the number padded to 4 digits ("Level0007"); longer numbers are kept whole.
    static std::string GetLevelStr(int level);
    // Marks the mission service (first flag) or the attribution service (second) started; once
    // both are, the retention check runs after kJudgeDayDelay.
    void SetInitState(bool gameStatsStarted, bool attributionStarted);

    // The place text of an index; empty for an index outside the table.
    static std::string_view Place(int index);
    // The custom event name of a kind; empty for a kind without one.
    static std::string_view EventName(int kind);

private:
    static std::string Padded(int level);
    void SendLevelEvent(int kind, int level, int value_2_index);
    std::string TokenFor(int milestone) const;
    std::string CurrentLevelStr() const;
    pl::Routine WaitJudgeDay();

    bool isGameStatsInit = false;
    bool isAttributionInit = false;
    bool judgeDayStarted = false;
};

}  // namespace plumbline
