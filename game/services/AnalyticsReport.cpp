/*
 * Folds the flat event log into counters per level, per rewarded place and per advert kind, then
 * lays them out as text. Build reads the events twice: the first pass counts and learns which
 * advert kind each ad unit belongs to, and the second credits revenue through that mapping. Rows
 * collect in maps keyed by text and are sorted for display afterwards. Format works only from the
 * finished rows and changes nothing.
 */
#include "services/AnalyticsReport.h"

#include <algorithm>
#include <cstdlib>
#include <fmt/format.h>
#include <map>
#include <tuple>

#include "core/RecordText.h"
#include "services/AdKitAnalyticsService.h"
#include "services/EventLogAnalytics.h"
#include "services/SDK_Event.h"

namespace plumbline {

namespace {

constexpr const char* kStart = "start";
constexpr const char* kComplete = "complete";
constexpr const char* kFail = "fail";
constexpr const char* kShow = "show";
constexpr const char* kRewardReceived = "reward_received";
constexpr const char* kRewardedVideo = "rewarded_video";
// Group numbers are the first part of the sort key, so a lower one is listed earlier.
constexpr int kNormalGroup = 0;
constexpr int kBonusGroup = 1;
constexpr int kOtherGroup = 2;
constexpr const char* kAdUnitParam = "ad_unit";
constexpr const char* kRevenueParam = "revenue_usd";

// Sort key of a level text: its group and number.
std::tuple<int, int, std::string> LevelKey(const std::string& text) {
    // rfind with position 0 tests for a prefix only at the start, so "BonusLevel0002" is not taken
    // for a normal level. "Level0007" gives {0, 7, text} and "BonusLevel0002" gives {1, 2, text};
    // a text with no known prefix or no readable number falls through to group 2. The text comes
    // last to settle ties between equal numbers.
    for (auto [prefix, group] : {std::pair{SDK_Event::kLevelPrefix, kNormalGroup},
                                 std::pair{SDK_Event::kBonusLevelPrefix, kBonusGroup}}) {
        const std::string_view p(prefix);
        if (text.rfind(p, 0) == 0)
            if (auto n = RecordText::ParseInt(std::string_view(text).substr(p.size()))) return {group, *n, text};
    }
    return {kOtherGroup, 0, text};
}

// Sort key of a place: its index in the place table. An unlisted place gets the table's size as
// its index, so it sorts after all listed ones, and the name then orders such places among
// themselves.
std::pair<size_t, std::string> PlaceKey(const std::string& place) {
    const auto& places = SDK_Event::kPlaces;
    const auto it = std::find(places.begin(), places.end(), place);
    return {static_cast<size_t>(it - places.begin()), place};
}

}  // namespace

AnalyticsReport AnalyticsReport::Build(const std::vector<LoggedEvent>& events) {
    std::map<std::string, LevelRow> levels;
    std::map<std::string, PlaceRow> places;
    std::map<std::string, AdRow> ads;
    std::map<std::string, std::string> kindOfUnit;
    int rewardsPaid = 0;
    for (const LoggedEvent& e : events) {
        if (e.service == EventLogAnalytics::kAdKit) {
            // Indexing creates a zeroed row on first sight, so an event with an unrecognised
            // action still leaves a row here, though it raises no counter.
            AdRow& row = ads[e.name];
            row.kind = e.name;
            if (e.kind == AdKitAnalyticsService::kLoad) ++row.loads;
            else if (e.kind == AdKitAnalyticsService::kLoadFailed) ++row.loadFailures;
            else if (e.kind == AdKitAnalyticsService::kShow) ++row.shows;
            else if (e.kind == AdKitAnalyticsService::kShowFailed) ++row.showFailures;
            else if (e.kind == AdKitAnalyticsService::kComplete) ++row.completes;
            // Any kit event that carries a unit teaches the mapping, not just loads. If a unit
            // appears under two kinds, the later event wins.
            if (e.HasParam(kAdUnitParam)) kindOfUnit[e.Param(kAdUnitParam)] = e.name;
            continue;
        }
        if (e.service == EventLogAnalytics::kAttribution && e.kind == EventLogAnalytics::kAdRevenue) {
            // Revenue comes before or after the unit's first load; it is matched once all are read.
            continue;
        }
        if (e.service != EventLogAnalytics::kProduct) continue;
        if (e.kind == EventLogAnalytics::kProgression) {
            LevelRow& row = levels[e.name];
            row.level = e.name;
            // A status other than these three counts nothing, but the level still appears in the
            // funnel with the row made above.
            const std::string status = e.Param(EventLogAnalytics::kStatusParam);
            if (status == kStart) ++row.starts;
            else if (status == kComplete) ++row.completions;
            else if (status == kFail) ++row.failures;
        } else if (e.kind == EventLogAnalytics::kAd && e.Param(EventLogAnalytics::kAdTypeParam) == kRewardedVideo) {
            const std::string place = e.Param(EventLogAnalytics::kPlacementParam);
            PlaceRow& row = places[place];
            row.place = place;
            if (e.name == kShow) ++row.starts;
            else if (e.name == kRewardReceived) {
                // Both counters rise together, so rewardsPaid equals the sum of completions over
                // all places.
                ++row.completions;
                ++rewardsPaid;
            }
        }
    }
    for (const LoggedEvent& e : events) {
        if (e.service != EventLogAnalytics::kAttribution || e.kind != EventLogAnalytics::kAdRevenue) continue;
        auto kind = kindOfUnit.find(e.Param(kAdUnitParam));
        // Revenue for a unit that no kit event named has no kind to go to and is left out of the
        // totals.
        if (kind == kindOfUnit.end()) continue;
        const std::string text = e.Param(kRevenueParam);
        char* end = nullptr;
        const double revenue = std::strtod(text.c_str(), &end);
        // The whole text must be a number: "0.0125" is added, while "0.01x" stops at the x and is
        // skipped. Empty text needs its own test, because strtod then returns 0 with `end` already
        // at the terminator.
        if (end && *end == '\0' && !text.empty()) ads[kind->second].revenueUsd += revenue;
    }
    AnalyticsReport report;
    report.rewardsPaid = rewardsPaid;
    // One kit event is enough to produce a row for each of the four kinds, with zeros where
    // nothing happened. Rows under any other name are not copied to the report.
    if (!ads.empty())
        for (const char* kind : AdKitAnalyticsService::kAdTypes) {
            AdRow row = ads[kind];
            row.kind = kind;
            report.ads.push_back(row);
        }
    for (auto& [_, row] : levels) report.levels.push_back(row);
    for (auto& [_, row] : places) report.rewardedPlaces.push_back(row);
    // Map order is plain text order, which would put "BonusLevel0002" before "Level0007" and
    // "Level10" before "Level9"; the keys restore group and number order.
    std::sort(report.levels.begin(), report.levels.end(),
              [](const LevelRow& a, const LevelRow& b) { return LevelKey(a.level) < LevelKey(b.level); });
    std::sort(report.rewardedPlaces.begin(), report.rewardedPlaces.end(),
              [](const PlaceRow& a, const PlaceRow& b) { return PlaceKey(a.place) < PlaceKey(b.place); });
    return report;
}

std::string AnalyticsReport::Format() const {
    constexpr int kNameWidth = 22;
    constexpr int kCountWidth = 12;
    std::string out = "Level funnel\n";
    // Each nested {} takes its width from the argument after the value. With widths 22 and 12, a
    // funnel line is 22 + 3 * 12 = 58 characters; a longer name is not cut but pushes its counts
    // to the right.
    out += fmt::format("{:<{}}{:>{}}{:>{}}{:>{}}\n", "level", kNameWidth, "starts", kCountWidth, "completions",
                       kCountWidth, "failures", kCountWidth);
    if (levels.empty()) out += "(no level events)\n";
    for (const LevelRow& r : levels)
        out += fmt::format("{:<{}}{:>{}}{:>{}}{:>{}}\n", r.level, kNameWidth, r.starts, kCountWidth, r.completions,
                           kCountWidth, r.failures, kCountWidth);
    out += "\nRewarded videos by place\n";
    out += fmt::format("{:<{}}{:>{}}{:>{}}\n", "place", kNameWidth, "starts", kCountWidth, "completions", kCountWidth);
    if (rewardedPlaces.empty()) out += "(no rewarded videos)\n";
    for (const PlaceRow& r : rewardedPlaces)
        out += fmt::format("{:<{}}{:>{}}{:>{}}\n", r.place.empty() ? "(none)" : r.place, kNameWidth, r.starts,
                           kCountWidth, r.completions, kCountWidth);
    // Without kit events the whole section is dropped, including the rewards_paid line, so the
    // output ends after the places.
    if (!ads.empty()) {
        out += "\nAdverts\n";
        for (const AdRow& r : ads)
            out += fmt::format("ads kind={} loads={} load_failures={} shows={} show_failures={} completes={} "
                               "revenue_usd={:.4f}\n",
                               r.kind, r.loads, r.loadFailures, r.shows, r.showFailures, r.completes, r.revenueUsd);
        // Build adds a "rewarded" row whenever it adds any, so the 0 below serves only reports
        // whose rows were filled in by other means.
        const auto rewarded = std::find_if(ads.begin(), ads.end(), [](const AdRow& r) { return r.kind == "rewarded"; });
        out += fmt::format("rewards_paid={} rewarded_completes={}\n", rewardsPaid,
                           rewarded == ads.end() ? 0 : rewarded->completes);
    }
    return out;
}

}  // namespace plumbline
