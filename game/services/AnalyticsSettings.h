#pragma once
// The analytics service identifiers of a build, read from assets/Settings/Analytics.yaml. The
// shipped file holds placeholders of the right shape; a release build supplies its own file.
#include <string>
#include <vector>

namespace plumbline {

struct AnalyticsSettings {
    static constexpr const char* kResource = "Settings/Analytics";
    static constexpr size_t kAppTokenLength = 12;   // lower-case letters and digits
    static constexpr size_t kAppIdLength = 32;      // upper-case hexadecimal
    static constexpr size_t kEventTokenLength = 6;  // lower-case letters and digits

    std::string attributionAppToken;
    std::string gameStatsAppIdChinese;  // the mission service's id for the Chinese build
    std::string gameStatsAppIdOther;    // and for every other build
    // Attribution tokens of the milestone events.
    std::string token_d3_retained;
    std::string token_d7_retained;
    std::string token_watch_rewarded_5;
    std::string token_watch_rewarded_15;
    std::string token_watch_interstitial;
    // The mediation SDK's name that advert events carry.
    std::string mediationSdkName;

    // Parses the file's text; throws pl::DataError naming file, line and field for a missing
    // field or a value of the wrong shape.
    static AnalyticsSettings Parse(const std::string& text, const std::string& file);
    // The build's settings, read on first use. A missing or malformed file is logged once and
    // leaves every identifier empty (the services then run without them).
    static const AnalyticsSettings& Current();
    // Problems of the build's file, one message per problem ("file:line: field 'x': what").
    static std::vector<std::string> Check();
};

}  // namespace plumbline
