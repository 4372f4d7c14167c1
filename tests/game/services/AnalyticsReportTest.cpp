/*
 * Feeds hand-made events to AnalyticsReport::Build and checks both the rows it gathers and the
 * text that Format prints from them. One test follows the level funnel and the rewarded places,
 * the other the advert lines with their revenue. Small builder functions shape events as the
 * product, adkit and attribution services log them, so no event log is opened.
 */
#include <gtest/gtest.h>

#include "services/AnalyticsReport.h"

namespace plumbline {
namespace {

LoggedEvent Progression(const std::string& level, const std::string& status) {
    return {0, "", "product", "progression", level, {{"status", status}}};
}
// The action becomes the event's name, while the advert type and place travel as parameters. A
// builder of reports therefore has to look at ad_type to tell rewarded videos from interstitials.
LoggedEvent Ad(const std::string& action, const std::string& type, const std::string& place) {
    return {0, "", "product", "ad", action, {{"ad_type", type}, {"sdk", "mediation"}, {"placement", place}}};
}

TEST(AnalyticsReport, CountsTheFunnelPerLevelAndRewardedVideosPerPlace) {
    // Level0010 comes before Level0002 on purpose, so the expected row order cannot come from the
    // order of arrival.
    const std::vector<LoggedEvent> events = {
        Progression("Level0010", "start"),
        Progression("Level0002", "start"),
        Progression("Level0002", "fail"),
        Progression("Level0002", "start"),
        Progression("Level0002", "complete"),
        Progression("BonusLevel0001", "start"),
        Progression("Level12345", "start"),
        // Mission events name levels too, but the funnel reads the progression events only.
        {0, "", "missions", "mission_begin", "Level_0002", {}},
        Ad("show", "rewarded_video", "WWJ_getPayNum"),
        Ad("show", "rewarded_video", "MuitiCoin"),
        Ad("reward_received", "rewarded_video", "MuitiCoin"),
        Ad("show", "rewarded_video", "MuitiCoin"),
        Ad("show", "interstitial", "LevelComplete"),
        Ad("show", "rewarded_video", "SomewhereNew"),
    };
    const AnalyticsReport r = AnalyticsReport::Build(events);
    // Four distinct levels have progression events. Had the mission event been counted, its
    // differently spelt Level_0002 could have added a row or a start.
    ASSERT_EQ(r.levels.size(), 4u);
    // Prints a row as name, starts/completions/failures, so "Level0002 2/1/1" means two starts,
    // one completion and one failure.
    auto row = [&](size_t i) {
        const auto& l = r.levels[i];
        return l.level + " " + std::to_string(l.starts) + "/" + std::to_string(l.completions) + "/" +
               std::to_string(l.failures);
    };
    EXPECT_EQ(row(0), "Level0002 2/1/1");
    EXPECT_EQ(row(1), "Level0010 1/0/0");
    EXPECT_EQ(row(2), "Level12345 1/0/0") << "levels sort by number, not by text";
    // Sorted as plain text this row would come first, since B precedes L.
    EXPECT_EQ(row(3), "BonusLevel0001 1/0/0") << "bonus levels follow the normal ones";

    ASSERT_EQ(r.rewardedPlaces.size(), 3u) << "interstitials are not rewarded videos";
    EXPECT_EQ(r.rewardedPlaces[0].place, "MuitiCoin") << "places follow the place table";
    // Starts count the show events and completions the reward_received events, here two and one.
    EXPECT_EQ(r.rewardedPlaces[0].starts, 2);
    EXPECT_EQ(r.rewardedPlaces[0].completions, 1);
    EXPECT_EQ(r.rewardedPlaces[1].place, "WWJ_getPayNum");
    // A place absent from the place table is still reported, after the known ones.
    EXPECT_EQ(r.rewardedPlaces[2].place, "SomewhereNew");

    const std::string text = r.Format();
    EXPECT_NE(text.find("Level0002"), std::string::npos);
    EXPECT_LT(text.find("Level0002"), text.find("Level0010"));
    EXPECT_NE(AnalyticsReport::Build({}).Format().find("(no level events)"), std::string::npos);
}

// The ad_unit parameter is added just when a unit is given. In the data below the load events
// carry it, which is what links a unit to its advert kind.
LoggedEvent Kit(const std::string& action, const std::string& type, const std::string& unit = "") {
    EventParams p;
    if (!unit.empty()) p.push_back({"ad_unit", unit});
    return {0, "", "adkit", action, type, p};
}
// A revenue event names its unit but no advert kind, so the report must find the kind through that
// unit's load event.
LoggedEvent Revenue(const std::string& unit, const std::string& usd) {
    return {0, "", "attribution", "ad_revenue", "sim", {{"revenue_usd", usd}, {"network", "n"}, {"ad_unit", unit}}};
}

TEST(AnalyticsReport, OneLinePerAdvertKindWithRevenueByTheUnitsOwnKind) {
    const std::vector<LoggedEvent> events = {
        // Revenue may come before the unit's first load is on record.
        Revenue("rv-1", "0.025"),
        Kit("load_failed", "rewarded"),
        Kit("load", "rewarded", "rv-1"),
        Kit("show", "rewarded"),
        Kit("complete", "rewarded"),
        Revenue("rv-1", "0.025"),
        Kit("load", "interstitial", "in-1"),
        Kit("show_failed", "interstitial"),
        Revenue("unknown-unit", "9"),
        Revenue("in-1", "not a number"),
        Ad("reward_received", "rewarded_video", "MuitiCoin"),
    };
    // Unit rv-1 earns 0.025 twice, once before its load and once after, giving 0.0500 for
    // rewarded. The 9 of the unknown unit lands in no kind, and the unreadable amount for in-1
    // adds nothing to interstitial.
    const AnalyticsReport r = AnalyticsReport::Build(events);
    const std::string text = r.Format();
    // Kinds without events still get a line of zeros. In the last line rewards_paid comes from the
    // product service's reward_received and rewarded_completes from the adkit's complete, so the
    // two sources can be compared.
    for (const char* line : {
             "ads kind=interstitial loads=1 load_failures=0 shows=0 show_failures=1 completes=0 revenue_usd=0.0000\n",
             "ads kind=rewarded loads=1 load_failures=1 shows=1 show_failures=0 completes=1 revenue_usd=0.0500\n",
             "ads kind=banner loads=0 load_failures=0 shows=0 show_failures=0 completes=0 revenue_usd=0.0000\n",
             "ads kind=crosspromo loads=0 load_failures=0 shows=0 show_failures=0 completes=0 revenue_usd=0.0000\n",
             "rewards_paid=1 rewarded_completes=1\n"})
        EXPECT_NE(text.find(line), std::string::npos) << line << "in\n" << text;
    EXPECT_EQ(AnalyticsReport::Build({Ad("show", "rewarded_video", "MuitiCoin")}).Format().find("ads kind="),
              std::string::npos)
        << "no advert lines without the advert layer";
}

}  // namespace
}  // namespace plumbline
