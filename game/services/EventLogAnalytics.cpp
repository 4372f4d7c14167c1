/*
 * Turns calls on the analytics interfaces into rows of the event log, each made of a service, a
 * kind, a name and parameters. Product, mission and attribution calls each have their own started
 * flag: until the matching start call sets it, their events return without writing. Advert kit
 * events have no such gate. Results of Append are ignored, so a closed or failing log never
 * reaches the caller.
 */
#include "services/EventLogAnalytics.h"

#include <fmt/format.h>

namespace plumbline {

namespace {

// Puts an underscore before every capital except a leading one, so a run of capitals is split
// letter by letter: "ABTest" becomes "a_b_test". Other characters pass through unchanged.
std::string Lower(std::string_view enumName) {
    // "RewardReceived" -> "reward_received": the log reads like the services' own event text.
    std::string out;
    for (char c : enumName) {
        if (c >= 'A' && c <= 'Z') {
            if (!out.empty()) out += '_';
            out += static_cast<char>(c - 'A' + 'a');
        } else {
            out += c;
        }
    }
    return out;
}

}  // namespace

// Only a reference to the log is kept, so it may be opened after this object is built; events sent
// before that are not stored.
EventLogAnalytics::EventLogAnalytics(EventLog& log, std::string advertisingId)
    : log_(log), advertisingId_(std::move(advertisingId)) {}

// ---- product analytics ----

void EventLogAnalytics::Initialize() {
    // Set whether or not the append succeeds, so a log that cannot be written does not hold the
    // service in its unstarted state. A repeated call writes another start row.
    productStarted_ = true;
    log_.Append(kProduct, kStart, "", {});
}

void EventLogAnalytics::ProgressionEvent(ProgressionStatus status, const std::string& level) {
    if (!productStarted_) return;
    // The level is the row's name and the status a parameter, so all outcomes of one level share a
    // name.
    log_.Append(kProduct, kProgression, level, {{kStatusParam, Lower(pl::EnumName(status))}});
}

void EventLogAnalytics::AdEvent(AdAction action, AdType type, const std::string& sdkName,
                                const std::string& placement) {
    if (!productStarted_) return;
    // Here the action is the name, while the advert type, SDK and placement become parameters.
    log_.Append(kProduct, kAd, Lower(pl::EnumName(action)),
                {{kAdTypeParam, Lower(pl::EnumName(type))}, {"sdk", sdkName}, {kPlacementParam, placement}});
}

// ---- mission analytics ----

void EventLogAnalytics::StartService(const std::string& appId, const std::string& channel) {
    missionsStarted_ = true;
    log_.Append(kMissions, kStart, "", {{"app_id", appId}, {"channel", channel}});
}

void EventLogAnalytics::SetAccount(const std::string& accountId) {
    if (!missionsStarted_) return;
    log_.Append(kMissions, kAccount, accountId, {});
}

void EventLogAnalytics::MissionBegin(const std::string& name) {
    if (!missionsStarted_) return;
    log_.Append(kMissions, kMissionBegin, name, {});
}

void EventLogAnalytics::MissionCompleted(const std::string& name) {
    if (!missionsStarted_) return;
    log_.Append(kMissions, kMissionCompleted, name, {});
}

void EventLogAnalytics::MissionFailed(const std::string& name, const std::string& reason) {
    if (!missionsStarted_) return;
    log_.Append(kMissions, kMissionFailed, name, {{"reason", reason}});
}

void EventLogAnalytics::MissionCustom(const std::string& eventName, const EventParams& parameters) {
    if (!missionsStarted_) return;
    log_.Append(kMissions, kCustom, eventName, parameters);
}

// ---- attribution ----

void EventLogAnalytics::Start(const AttributionConfig& config) {
    // Opens the gate for attribution only; the product and mission flags are separate.
    attributionStarted_ = true;
    log_.Append(kAttribution, kStart, "",
                {{"app_token", config.appToken},
                 {"environment", config.sandbox ? "sandbox" : "production"},
                 {"log_level", config.logLevel},
                 {"send_in_background", config.sendInBackground ? "true" : "false"}});
}

void EventLogAnalytics::TrackEvent(const std::string& token) {
    if (!attributionStarted_) return;
    log_.Append(kAttribution, kTokenEvent, token, {});
}

void EventLogAnalytics::TrackAdRevenue(const std::string& source, double revenueUsd, const std::string& network,
                                       const std::string& adUnit, const std::string& placement) {
    if (!attributionStarted_) return;
    // The "{}" format writes the shortest text that reads back as the same double, so 0.0125 is
    // stored as "0.0125" and small amounts are not rounded to a fixed number of decimals.
    log_.Append(kAttribution, kAdRevenue, source,
                {{"revenue_usd", fmt::format("{}", revenueUsd)},
                 {"network", network},
                 {"ad_unit", adUnit},
                 {kPlacementParam, placement}});
}

void EventLogAnalytics::ForgetDevice() {
    if (!attributionStarted_) return;
    // The advertising id is stored as the row's name, so the log shows which device was to be
    // forgotten.
    log_.Append(kAttribution, kForget, advertisingId_, {});
}

// ---- the kit's advert analytics ----

void EventLogAnalytics::AdKitEvent(const std::string& action, const std::string& adType, const EventParams& params) {
    log_.Append(kAdKit, action, adType, params);
}

}  // namespace plumbline
