/*
 * Reads the analytics identifiers from a YAML resource and stops at the first field that is
 * missing or has the wrong shape. Parse reports such a problem by throwing; Check turns it into a
 * message for its caller, and Current logs it and falls back to empty identifiers. Current keeps
 * its result for the whole run, while Check parses again on each call.
 */
#include "services/AnalyticsSettings.h"

#include <yaml-cpp/yaml.h>

#include <algorithm>

#include "base/Log.h"
#include "scene/DataError.h"
#include "scene/Resources.h"
#include "scene/SceneLoader.h"

namespace plumbline {

namespace {

// Plain ASCII ranges, so the result does not depend on the locale as isalnum would.
bool LowerAlnum(char c) { return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'); }
bool UpperHex(char c) { return (c >= 'A' && c <= 'F') || (c >= '0' && c <= '9'); }

// Copies one required field into `out` and checks it. A length of 0 accepts any non-empty text, a
// null `allowed` accepts any characters, and `shape` completes the error message after "is not".
void ReadField(const YAML::Node& root, const std::string& file, const char* key, std::string& out, size_t length,
               bool (*allowed)(char), const char* shape) {
    const YAML::Node n = root[key];
    // YAML marks count lines from 0, hence the + 1. A missing key has no position of its own, so
    // the error points at the start of the map.
    if (!n) throw pl::DataError(file, root.Mark().line + 1, key, "missing");
    if (!n.IsScalar()) throw pl::DataError(file, n.Mark().line + 1, key, "expected text");
    out = n.Scalar();
    // An event token of 5 characters fails here on length alone; one of 6 goes on to the character
    // test, where a single capital letter rejects it.
    const bool sized = length == 0 ? !out.empty() : out.size() == length;
    if (!sized || (allowed && !std::all_of(out.begin(), out.end(), allowed)))
        throw pl::DataError(file, n.Mark().line + 1, key, "'" + out + "' is not " + shape);
}

}  // namespace

AnalyticsSettings AnalyticsSettings::Parse(const std::string& text, const std::string& file) {
    const YAML::Node root = pl::SceneLoader::Parse(text, file);
    // Checked before any lookup by key, since a list or a lone value has no named fields to read.
    if (!root.IsMap()) throw pl::DataError(file, root.Mark().line + 1, "", "expected a map of settings");
    AnalyticsSettings s;
    const char* token = "12 lower-case letters and digits";
    const char* appId = "32 upper-case hexadecimal characters";
    const char* eventToken = "6 lower-case letters and digits";
    ReadField(root, file, "attributionAppToken", s.attributionAppToken, kAppTokenLength, LowerAlnum, token);
    ReadField(root, file, "gameStatsAppIdChinese", s.gameStatsAppIdChinese, kAppIdLength, UpperHex, appId);
    ReadField(root, file, "gameStatsAppIdOther", s.gameStatsAppIdOther, kAppIdLength, UpperHex, appId);
    ReadField(root, file, "token_d3_retained", s.token_d3_retained, kEventTokenLength, LowerAlnum, eventToken);
    ReadField(root, file, "token_d7_retained", s.token_d7_retained, kEventTokenLength, LowerAlnum, eventToken);
    ReadField(root, file, "token_watch_rewarded_5", s.token_watch_rewarded_5, kEventTokenLength, LowerAlnum,
              eventToken);
    ReadField(root, file, "token_watch_rewarded_15", s.token_watch_rewarded_15, kEventTokenLength, LowerAlnum,
              eventToken);
    ReadField(root, file, "token_watch_interstitial", s.token_watch_interstitial, kEventTokenLength, LowerAlnum,
              eventToken);
    // The only free-form field: any text passes as long as it is not empty.
    ReadField(root, file, "mediationSdkName", s.mediationSdkName, 0, nullptr, "a name");
    return s;
}

// An empty result means the file is good. Parse gives up at its first problem, so fixing one field
// can bring up the next on another call.
std::vector<std::string> AnalyticsSettings::Check() {
    const auto path = pl::Resources::FindFile(kResource, {".yaml"});
    if (!path) return {std::string(kResource) + ".yaml: missing under the asset roots"};
    try {
        // If the text cannot be loaded although the file was found, an empty string goes through
        // Parse and is judged like any other content.
        Parse(pl::Resources::LoadText(kResource).value_or(""), *path);
    } catch (const pl::DataError& e) {
        return {e.what()};
    }
    return {};
}

const AnalyticsSettings& AnalyticsSettings::Current() {
    // The static initialiser runs once, even with several threads calling, so an error is logged a
    // single time and the returned reference stays valid. Edits to the file during the run are not
    // picked up.
    static const AnalyticsSettings settings = [] {
        const auto path = pl::Resources::FindFile(kResource, {".yaml"});
        if (!path) {
            pl::log::Error("analytics settings: {}.yaml is missing; service identifiers are empty", kResource);
            return AnalyticsSettings{};
        }
        try {
            return Parse(pl::Resources::LoadText(kResource).value_or(""), *path);
        } catch (const pl::DataError& e) {
            pl::log::Error("analytics settings: {}; service identifiers are empty", e.what());
            return AnalyticsSettings{};
        }
    }();
    return settings;
}

}  // namespace plumbline
