/*
 * Checks how DeviceInfo derives language, data directory and screen size from environment
 * variables, overrides and defaults. A map stands in for the process environment, so results don't
 * depend on the machine running the tests. Tables of cases feed the static resolvers, and the
 * language table also goes through a constructed object. The override tests then change one object
 * step by step, so the order of their calls matters.
 */
#include "platform/DeviceInfo.h"

#include <gtest/gtest.h>

#include <map>

namespace pl {
namespace {

using Env = std::map<std::string, std::string>;

// The lambda owns its map, so the returned lookup stays valid after the caller's temporary Env is
// gone. A missing name gives nullopt while a name set to an empty string gives that string, which
// lets the cases tell the two apart.
DeviceInfo::EnvLookup Lookup(Env env) {
    return [env = std::move(env)](const char* name) -> std::optional<std::string> {
        auto it = env.find(name);
        if (it == env.end()) return std::nullopt;
        return it->second;
    };
}

struct LanguageCase {
    const char* label;
    Env env;
    const char* expected;
};

TEST(DeviceInfoLanguage, FollowsLocalePrecedence) {
    const LanguageCase cases[] = {
        {"nothing set", {}, "en"},
        {"LANG only", {{"LANG", "zh_CN.UTF-8"}}, "zh"},
        {"C locale", {{"LANG", "C"}}, "en"},
        {"C.UTF-8", {{"LANG", "C.UTF-8"}}, "en"},
        {"POSIX", {{"LANG", "POSIX"}}, "en"},
        {"LC_MESSAGES beats LANG", {{"LANG", "en_US.UTF-8"}, {"LC_MESSAGES", "zh_TW.UTF-8"}}, "zh"},
        {"LC_ALL beats both", {{"LC_ALL", "fr_FR@euro"}, {"LC_MESSAGES", "zh_CN"}, {"LANG", "zh_CN"}}, "fr"},
        {"LC_ALL=C still decides", {{"LC_ALL", "C"}, {"LANG", "zh_CN.UTF-8"}}, "en"},
        {"empty counts as unset", {{"LC_ALL", ""}, {"LC_MESSAGES", ""}, {"LANG", "zh_CN.GB18030"}}, "zh"},
        {"upper case folded", {{"LANG", "ZH_cn"}}, "zh"},
        {"three-letter code", {{"LANG", "yue_HK"}}, "yue"},
        {"BCP 47 form", {{"LANG", "pt-BR"}}, "pt"},
        {"garbage", {{"LANG", "12_34"}}, "en"},
        {"other categories ignored", {{"LC_CTYPE", "zh_CN.UTF-8"}, {"LANGUAGE", "zh"}}, "en"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(DeviceInfo::DetectLanguage(Lookup(c.env)), c.expected) << c.label;
        // The instance has no override here, so it must agree with the static function.
        EXPECT_EQ(DeviceInfo(Lookup(c.env)).Language(), c.expected) << c.label;
    }
}

TEST(DeviceInfoLanguage, OverrideWinsUntilCleared) {
    DeviceInfo info(Lookup({{"LANG", "zh_CN.UTF-8"}}));
    // Overrides are parsed like locale values: territory and encoding are dropped, leaving "en".
    EXPECT_TRUE(info.OverrideLanguage("en_GB.UTF-8"));
    EXPECT_EQ(info.Language(), "en");
    // A value that names no language leaves the override as it was.
    EXPECT_FALSE(info.OverrideLanguage("C"));
    EXPECT_FALSE(info.OverrideLanguage(""));
    EXPECT_EQ(info.Language(), "en");
    // Clearing brings back the language from the lookup, zh, rather than the "en" default.
    info.ClearLanguageOverride();
    EXPECT_EQ(info.Language(), "zh");
}

struct DataDirCase {
    const char* label;
    Env env;
    // nullopt means that no directory can be derived, as when both variables are missing or HOME
    // is empty.
    std::optional<std::filesystem::path> expected;
};

TEST(DeviceInfoDataDirectory, FollowsXdgRules) {
    const DataDirCase cases[] = {
        {"XDG_DATA_HOME set", {{"XDG_DATA_HOME", "/data/xdg"}, {"HOME", "/home/p"}}, "/data/xdg/plumbline"},
        {"HOME fallback", {{"HOME", "/home/p"}}, "/home/p/.local/share/plumbline"},
        {"empty XDG_DATA_HOME", {{"XDG_DATA_HOME", ""}, {"HOME", "/home/p"}}, "/home/p/.local/share/plumbline"},
        {"relative XDG_DATA_HOME ignored", {{"XDG_DATA_HOME", "rel/dir"}, {"HOME", "/home/p"}},
         "/home/p/.local/share/plumbline"},
        {"nothing to go on", {}, std::nullopt},
        {"empty HOME", {{"HOME", ""}}, std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(DeviceInfo::ResolveDataDirectory(Lookup(c.env)), c.expected) << c.label;
    }
}

TEST(DeviceInfoDataDirectory, OverrideReplacesResolution) {
    DeviceInfo info(Lookup({{"HOME", "/home/p"}}));
    EXPECT_EQ(info.DataDirectory(), "/home/p/.local/share/plumbline");
    info.OverrideDataDirectory("/tmp/run-data");
    // The override is used exactly as given, without the "plumbline" folder that resolved paths
    // end in.
    EXPECT_EQ(info.DataDirectory(), "/tmp/run-data");
    // Where the static resolver reports nullopt, the instance returns an empty path, so callers
    // have to test for that.
    EXPECT_EQ(DeviceInfo(Lookup({})).DataDirectory(), std::filesystem::path{});
}

TEST(DeviceInfoScreen, HeadlessSizeWithoutWindow) {
    DeviceInfo info(Lookup({}));
    EXPECT_EQ(info.Screen(), DeviceInfo::kDefaultHeadlessScreen);
    info.SetHeadlessScreen({1080, 1920});
    // The extra parentheses keep the macro from splitting its arguments at the comma inside the
    // braces.
    EXPECT_EQ(info.Screen(), (ScreenSize{1080, 1920}));
}

}  // namespace
}  // namespace pl
