#include <gtest/gtest.h>

#include "services/AnalyticsReport.h"

namespace plumbline {
namespace {

LoggedEvent Progression(const std::string& level, const std::string& status) {
    return {0, "", "product", "progression", level, {{"status", status}}};
}
LoggedEvent Ad(const std::string& action, const std::string& type, const std::string& place) {
    return {0, "", "product", "ad", action, {{"ad_type", type}, {"sdk", "mediation"}, {"placement", place}}};
}

TEST(AnalyticsReport, CountsTheFunnelPerLevelAndRewardedVideosPerPlace) {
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
    ASSERT_EQ(r.levels.size(), 4u);
    auto row = [&](size_t i) {
        const auto& l = r.levels[i];
        return l.level + " " + std::to_string(l.starts) + "/" + std::to_string(l.completions) + "/" +
               std::to_string(l.failures);
    };
    EXPECT_EQ(row(0), "Level0002 2/1/1");
    EXPECT_EQ(row(1), "Level0010 1/0/0");
    EXPECT_EQ(row(2), "Level12345 1/0/0") << "levels sort by number, not by text";
    EXPECT_EQ(row(3), "BonusLevel0001 1/0/0") << "bonus levels follow the normal ones";

    ASSERT_EQ(r.rewardedPlaces.size(), 3u) << "interstitials are not rewarded videos";
    EXPECT_EQ(r.rewardedPlaces[0].place, "MuitiCoin") << "places follow the place table";
    EXPECT_EQ(r.rewardedPlaces[0].starts, 2);
    EXPECT_EQ(r.rewardedPlaces[0].completions, 1);
    EXPECT_EQ(r.rewardedPlaces[1].place, "WWJ_getPayNum");
    EXPECT_EQ(r.rewardedPlaces[2].place, "SomewhereNew");

    const std::string text = r.Format();
    EXPECT_NE(text.find("Level0002"), std::string::npos);
    EXPECT_LT(text.find("Level0002"), text.find("Level0010"));
    EXPECT_NE(AnalyticsReport::Build({}).Format().find("(no level events)"), std::string::npos);
}

}  // namespace
}  // namespace plumbline
