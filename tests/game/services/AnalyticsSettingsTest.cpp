/*
 * Checks that the settings in the asset directory pass their own check and that a well-formed text
 * parses into its fields. It then spoils one value at a time in that text and compares the whole
 * error message, including file name, line and field.
 */
#include <gtest/gtest.h>

#include "scene/DataError.h"
#include "scene/Resources.h"
#include "services/AnalyticsSettings.h"

namespace plumbline {
namespace {

constexpr const char* kGood = R"(attributionAppToken: "abcdef123456"
gameStatsAppIdChinese: "0123456789ABCDEF0123456789ABCDEF"
gameStatsAppIdOther: "FEDCBA9876543210FEDCBA9876543210"
token_d3_retained: "aaaaa1"
token_d7_retained: "aaaaa2"
token_watch_rewarded_5: "aaaaa3"
token_watch_rewarded_15: "aaaaa4"
token_watch_interstitial: "aaaaa5"
mediationSdkName: "mediation"
)";

TEST(AnalyticsSettings, ShippedPlaceholdersHaveTheRightShape) {
    // Check takes no path, so the resource roots must point at the assets first.
    pl::Resources::SetRoots({PLUMBLINE_ASSET_DIR});
    EXPECT_TRUE(AnalyticsSettings::Check().empty());
    const AnalyticsSettings s = AnalyticsSettings::Parse(kGood, "Analytics.yaml");
    EXPECT_EQ(s.token_watch_rewarded_15, "aaaaa4");
    EXPECT_EQ(s.gameStatsAppIdOther, "FEDCBA9876543210FEDCBA9876543210");
}

TEST(AnalyticsSettings, AWrongValueIsReportedWithLineAndField) {
    struct Case {
        std::string from, to, expected;
    };
    const Case cases[] = {
        {"\"abcdef123456\"", "\"ABCDEF123456\"",
         "Analytics.yaml:1: field 'attributionAppToken': 'ABCDEF123456' is not 12 lower-case letters and digits"},
        {"\"FEDCBA9876543210FEDCBA9876543210\"", "\"fedcba\"",
         "Analytics.yaml:3: field 'gameStatsAppIdOther': 'fedcba' is not 32 upper-case hexadecimal characters"},
        {"token_watch_rewarded_5: \"aaaaa3\"\n", "", "Analytics.yaml:1: field 'token_watch_rewarded_5': missing"},
        {"\"aaaaa5\"", "[1, 2]", "Analytics.yaml:8: field 'token_watch_interstitial': expected text"},
    };
    for (const Case& c : cases) {
        std::string text = kGood;
        // The piece must occur in kGood; otherwise find returns npos and replace throws
        // std::out_of_range.
        text.replace(text.find(c.from), c.from.size(), c.to);
        try {
            AnalyticsSettings::Parse(text, "Analytics.yaml");
            // Reached when Parse does not throw, so a wrong value that is accepted fails the test.
            ADD_FAILURE() << "accepted: " << c.to;
        } catch (const pl::DataError& e) {
            EXPECT_EQ(std::string(e.what()), c.expected);
        }
    }
}

}  // namespace
}  // namespace plumbline
