/*
 * Forwards mission begins, completions, failures and custom events unchanged to the service that
 * AnalyticsServices::Missions() returns. The object holds no state, so the order of calls and the
 * matching of each begin with its end are left to the caller.
 */
#include "services/SDK_Event_GameStats.h"

#include "services/AnalyticsServices.h"
#include "services/MissionAnalyticsService.h"

namespace plumbline {

void SDK_Event_GameStats::MissionBegin(const std::string& name) { AnalyticsServices::Missions().MissionBegin(name); }

void SDK_Event_GameStats::MissionCompleted(const std::string& name) {
    AnalyticsServices::Missions().MissionCompleted(name);
}

void SDK_Event_GameStats::MissionFailed(const std::string& name, const std::string& reason) {
    AnalyticsServices::Missions().MissionFailed(name, reason);
}

void SDK_Event_GameStats::MissionCustom(const std::string& eventName, const EventParams& parameters) {
    AnalyticsServices::Missions().MissionCustom(eventName, parameters);
}

}  // namespace plumbline
