/*
 * Turns the game's numbered events into calls to product analytics, mission statistics and
 * attribution. Mission_Custom is the main entry: level events branch off to SendLevelEvent, and
 * other kinds end as one custom mission event. Milestones pass through Mission_Custom_Second,
 * which tells both attribution and mission statistics. Start must run first, since it sets the
 * build flags and restores the saved counter and sent flags. The retention check waits until
 * SetInitState has heard that both services are up, then compares the clock with dates kept in
 * PlayerPrefs.
 */
#include "services/SDK_Event.h"

#include <algorithm>
#include <ctime>
#include <fmt/format.h>
#include <iomanip>
#include <optional>
#include <sstream>

#include "base/Log.h"
#include "core/GameData.h"
#include "core/PlayerPrefs.h"
#include "core/RecordText.h"
#include "services/AnalyticsServices.h"
#include "services/AnalyticsSettings.h"
#include "services/AttributionService.h"
#include "services/GameBridge.h"
#include "services/ProductAnalyticsService.h"

namespace plumbline {

namespace {

using TimePoint = std::chrono::system_clock::time_point;

constexpr const char* kJudgeDayRoutine = "WaitJudgeDay";
constexpr int kLastHour = 23;
constexpr int kLastMinute = 59;
constexpr int kSecondsPerMinute = 60;

// Writes local time in the format ParseLocal reads, so the two must keep sharing kDateTimeFormat
// or stored dates become unreadable.
std::string FormatLocal(TimePoint t) {
    const std::time_t tt = std::chrono::system_clock::to_time_t(t);
    std::tm local{};
    localtime_r(&tt, &local);
    std::ostringstream out;
    out << std::put_time(&local, SDK_Event::kDateTimeFormat);
    return out.str();
}

std::optional<TimePoint> ParseLocal(const std::string& text) {
    std::tm local{};
    std::istringstream in(text);
    in >> std::get_time(&local, SDK_Event::kDateTimeFormat);
    if (in.fail()) return std::nullopt;
    // The parsed text does not settle whether daylight saving applies; -1 makes mktime work it out
    // for that date. Leaving it at 0 could shift the result by an hour in summer.
    local.tm_isdst = -1;
    const std::time_t tt = std::mktime(&local);
    // mktime reports failure as -1, which must not be taken for a real moment.
    if (tt == static_cast<std::time_t>(-1)) return std::nullopt;
    return std::chrono::system_clock::from_time_t(tt);
}

bool ReadSentFlag(const char* key) {
    // A missing or unreadable flag counts as not sent, so the milestone remains due.
    return RecordText::ParseFlag(PlayerPrefs::GetString(key, SDK_Event::kNotSentText)).value_or(false);
}

}  // namespace

void SDK_Event::Start() {
    GameBridge* bridge = GameBridge::Instance();
    isChinese = bridge && bridge->IsChineseVersion;
    isAndroidSystem = GameBridge::IsAndroidOS();
    // The counter and sent flags are used only by the Chinese build's milestones, so other builds
    // keep the defaults.
    if (isChinese) {
        completeVedioSuccessNum = PlayerPrefs::GetInt(kCompleteVedioKey, 0);
        isDay3EventTrigger = ReadSentFlag(kDay3Key);
        isDay7EventTrigger = ReadSentFlag(kDay7Key);
    }
    AnalyticsServices::Product().Initialize();
    GameData* data = GameData::Instance();
    isDebug = data && data->isDebugVersion;
    pl::log::Info("SDK_Event started (chinese build {}, android {}, debug {})", isChinese, isAndroidSystem, isDebug);
}

// ---- texts ----

std::string SDK_Event::Padded(int level) { return fmt::format("{:0{}d}", level, kLevelDigits); }

std::string SDK_Event::GetLevelStr(int level) { return kLevelPrefix + Padded(level); }

std::string_view SDK_Event::Place(int index) {
    // The negative test comes before the cast to size_t, which would turn -1 into a huge index. An
    // index outside the table gives an empty place.
    if (index < 0 || index >= static_cast<int>(kPlaces.size())) return {};
    return kPlaces[static_cast<size_t>(index)];
}

// The returned views point at string literals, so they stay valid. An unknown kind gives an empty
// name.
std::string_view SDK_Event::EventName(int kind) {
    switch (kind) {
        case kRVStart: return "RV_start";
        case kRVComplete: return "RV_complete";
        case kInterstitialBegin: return "Interstitial_begin";
        case kInterstitialEnd: return "Interstitial_end";
        case kLevelStart: return "Level_start";
        case kLevelComplete: return "Level_comlete";
        case kLevelFailed: return "Level_failed";
        case kClickZhuYe: return "ClickZhuYe";
        case kClickZhuYeBonus: return "ClickZhuYeBonus";
        case kUnlockSkin: return "UnlockSkin";
        case kEnterSkinOrHome: return "EnterSkinOrHome";
        case kBackSkinOrHome: return "BackSkinOrHome";
        case kUnlockHomeItem: return "UnlockHomeItem";
        default: return {};
    }
}

std::string SDK_Event::CurrentLevelStr() const {
    GameData* data = GameData::Instance();
    // Without game data the first-run level stands in, so a milestone still carries a level text.
    return GetLevelStr(data ? data->LevelID() : GameData::kFirstRunLevel);
}

// ---- the main entry ----

void SDK_Event::Mission_Custom(int _name, int _level, int value_2_index) {
    // What the two numbers mean depends on the kind: usually a level and a place index, but
    // kUnlockHomeItem reads them differently.
    std::string levelStr = GetLevelStr(_level);
    std::string place(Place(value_2_index));
    const std::string sdkName = AnalyticsSettings::Current().mediationSdkName;
    ProductAnalyticsService& product = AnalyticsServices::Product();

    switch (_name) {
        case kRVStart:
            product.AdEvent(AdAction::Show, AdType::RewardedVideo, sdkName, place);
            break;
        case kRVComplete:
            if (isChinese) {
                ++completeVedioSuccessNum;
                // Saved before the milestone test, so the count carries over to the next launch.
                PlayerPrefs::SetInt(kCompleteVedioKey, completeVedioSuccessNum);
                // Tested for equality, not for at least: the count rises by one each time, so only
                // the completion that reaches the threshold sends the milestone and later ones do
                // not.
                if (completeVedioSuccessNum == kRewardedCountForMilestone5)
                    Mission_Custom_Second(kMilestoneRewarded5, levelStr, value_2_index);
                else if (completeVedioSuccessNum == kRewardedCountForMilestone15)
                    Mission_Custom_Second(kMilestoneRewarded15, levelStr, value_2_index);
            }
            product.AdEvent(AdAction::RewardReceived, AdType::RewardedVideo, sdkName, place);
            break;
        case kInterstitialBegin:
            product.AdEvent(AdAction::Show, AdType::Interstitial, sdkName, place);
            break;
        case kInterstitialEnd:
            // Sent at every interstitial end on Android, in any build; unlike the rewarded
            // milestones it has no counter or sent flag.
            if (isAndroidSystem) Mission_Custom_Second(kMilestoneInterstitial, levelStr, value_2_index);
            break;
        case kLevelStart:
        case kLevelComplete:
        case kLevelFailed:
            SendLevelEvent(_name, _level, value_2_index);
            // Returns early because SendLevelEvent has already reported the level as a mission;
            // going on would add a custom event for it.
            return;
        case kUnlockHomeItem:
            // Here the two numbers identify the item, so 2 and 5 give the prefix followed by 2_5.
            // The place text is cleared because the second number is not a place index.
            levelStr = fmt::format("{}{}_{}", kHomeItemPrefix, _level, value_2_index);
            place.clear();
            break;
        default:
            break;
    }

    // A place listed in kBonusPlaces changes the key under which the level text is sent, not the
    // text itself.
    const bool bonusPlace = std::find(kBonusPlaces.begin(), kBonusPlaces.end(), value_2_index) != kBonusPlaces.end();
    _sdkEventGameStats.MissionCustom(std::string(EventName(_name)),
                                     {{bonusPlace ? kBonusLevelParam : kLevelParam, levelStr}, {kPlaceParam, place}});
}

void SDK_Event::SendLevelEvent(int kind, int level, int value_2_index) {
    GameData* data = GameData::Instance();
    const bool bonus = data && data->CurrentIsInBonusState();
    // In the bonus state the caller's level is replaced by the bonus id, before any text is built,
    // so both services report the same number. The flag is true only when data is not null.
    if (bonus) level = data->BonusLevelId();
    const std::string levelText = (bonus ? kBonusLevelPrefix : kLevelPrefix) + Padded(level);
    ProductAnalyticsService& product = AnalyticsServices::Product();
    if (kind == kLevelStart) {
        Mission_Begin(level, bonus);
        product.ProgressionEvent(ProgressionStatus::Start, levelText);
    } else if (kind == kLevelComplete) {
        Mission_Completed(level, bonus);
        product.ProgressionEvent(ProgressionStatus::Complete, levelText);
    } else {
        // A failure with kPlaceRestart is recorded as a restart, any other as a plain failure. The
        // reason goes to mission statistics only; product analytics gets just the failed status.
        Mission_Failed(level, value_2_index == kPlaceRestart ? kReasonRestart : kReasonFailed, bonus);
        product.ProgressionEvent(ProgressionStatus::Fail, levelText);
    }
}

// ---- missions ----

void SDK_Event::Mission_Begin(int _level, bool isBonusLevel) {
    // Missions have their own prefixes, apart from the level texts product analytics receives. All
    // three mission methods build the name alike, so an end carries the same name as its
    // beginning.
    _sdkEventGameStats.MissionBegin((isBonusLevel ? kBonusMissionPrefix : kMissionPrefix) + Padded(_level));
}

void SDK_Event::Mission_Completed(int _level, bool isBonusLevel) {
    _sdkEventGameStats.MissionCompleted((isBonusLevel ? kBonusMissionPrefix : kMissionPrefix) + Padded(_level));
}

void SDK_Event::Mission_Failed(int _level, const std::string& _reason, bool isBonusLevel) {
    _sdkEventGameStats.MissionFailed((isBonusLevel ? kBonusMissionPrefix : kMissionPrefix) + Padded(_level), _reason);
}

// ---- milestones ----

std::string SDK_Event::TokenFor(int milestone) const {
    // Tokens come from the current settings at each call rather than being cached.
    const AnalyticsSettings& s = AnalyticsSettings::Current();
    switch (milestone) {
        case kMilestoneDay3: return s.token_d3_retained;
        case kMilestoneDay7: return s.token_d7_retained;
        case kMilestoneRewarded5: return s.token_watch_rewarded_5;
        case kMilestoneRewarded15: return s.token_watch_rewarded_15;
        case kMilestoneInterstitial: return s.token_watch_interstitial;
        default: return {};
    }
}

void SDK_Event::Mission_Custom_Second(int _name, const std::string& levelStr, int /*value_2_index*/) {
    const char* eventName = nullptr;
    switch (_name) {
        case kMilestoneDay3: eventName = "d3_retained"; break;
        case kMilestoneDay7: eventName = "d7_retained"; break;
        case kMilestoneRewarded5: eventName = "watch_rewarded_5"; break;
        case kMilestoneRewarded15: eventName = "watch_rewarded_15"; break;
        case kMilestoneInterstitial: eventName = "watch_interstitial"; break;
        // Unknown milestones stop here, before either service is called, so no event goes out with
        // an empty token or a null name.
        default: return;
    }
    AnalyticsServices::Attribution().TrackEvent(TokenFor(_name));
    _sdkEventGameStats.MissionCustom(eventName, {{kLevelParam, levelStr}});
}

// ---- retention ----

void SDK_Event::SetInitState(bool gameStatsStarted, bool attributionStarted) {
    // The flags are only ever raised. SetInitState(true, false) followed by SetInitState(false,
    // true) therefore leaves both set, and the services may come up in either order.
    if (gameStatsStarted) isGameStatsInit = true;
    if (attributionStarted) isAttributionInit = true;
    // Both must be up because a retention milestone is sent to both. judgeDayStarted keeps
    // repeated calls from starting a second routine.
    if (isGameStatsInit && isAttributionInit && !judgeDayStarted) {
        judgeDayStarted = true;
        StartRoutine(kJudgeDayRoutine, WaitJudgeDay());
    }
}

pl::Routine SDK_Event::WaitJudgeDay() {
    // The check runs once after the delay. It relies on the flags Start restores, so Start must
    // have run by then.
    co_await pl::Wait(kJudgeDayDelay);
    JudgePlayGameDayNum();
}

void SDK_Event::JudgePlayGameDayNum() {
    if (!isChinese) return;
    // One reading of the clock serves both checks, so they judge the same moment.
    const TimePoint now = clock();
    if (!isDay3EventTrigger) {
        const std::string stored = PlayerPrefs::GetString(kDateTime3Key);
        const std::optional<TimePoint> day3 = stored.empty() ? std::nullopt : ParseLocal(stored);
        if (!stored.empty() && !day3)
            pl::log::Error("SDK_Event: \"{}\" holds \"{}\", not a date-time; setting it again", kDateTime3Key, stored);
        if (!day3) {
            // The coming midnight, then the starts of the third and the seventh day.
            const std::time_t tt = std::chrono::system_clock::to_time_t(now);
            std::tm local{};
            localtime_r(&tt, &local);
            // The seconds are taken from 60 to make up the last minute: at 14:30:20 this adds 9 h,
            // 29 min and 40 s, reaching 24:00:00. At exactly midnight it adds a full day.
            const auto midnight = now + std::chrono::hours(kLastHour - local.tm_hour) +
                                  std::chrono::minutes(kLastMinute - local.tm_min) +
                                  std::chrono::seconds(kSecondsPerMinute - local.tm_sec);
            PlayerPrefs::SetString(kDateTime3Key, FormatLocal(midnight + std::chrono::days(kDaysToDay3)));
            // Both dates are written together from the same midnight, so an unreadable day-3 date
            // resets the day-7 date as well.
            PlayerPrefs::SetString(kDateTime7Key, FormatLocal(midnight + std::chrono::days(kDaysToDay7)));
        } else if (now > *day3) {
            // The flag is set and stored before sending, so later checks and launches do not send
            // the milestone again.
            isDay3EventTrigger = true;
            PlayerPrefs::SetString(kDay3Key, kSentText);
            Mission_Custom_Second(kMilestoneDay3, CurrentLevelStr(), kNoPlace);
        }
    }
    // Not an alternative to the day-3 branch: a player who returns after both dates gets both
    // milestones in one call. On the first run this reads the date just written, which is still
    // ahead, so nothing is sent.
    if (!isDay7EventTrigger) {
        const std::string stored = PlayerPrefs::GetString(kDateTime7Key);
        // A missing or unreadable value reads as now, which is not later.
        const TimePoint day7 = stored.empty() ? now : ParseLocal(stored).value_or(now);
        if (now > day7) {
            isDay7EventTrigger = true;
            PlayerPrefs::SetString(kDay7Key, kSentText);
            Mission_Custom_Second(kMilestoneDay7, CurrentLevelStr(), kNoPlace);
        }
    }
}

}  // namespace plumbline
