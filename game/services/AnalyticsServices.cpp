/*
 * Gives each caller the service installed for its interface or, failing that, one shared desktop
 * object that serves all four interfaces and records to the event log. The choice is made anew on
 * every call, so an installed service takes effect from the next call, while a reference obtained
 * earlier still points at the old one.
 */
#include "services/AnalyticsServices.h"

#include <fstream>
#include <memory>

#include "app/App.h"
#include "services/EventLog.h"
#include "services/EventLogAnalytics.h"

namespace plumbline {

namespace {

constexpr const char* kMachineIdFile = "/etc/machine-id";
constexpr const char* kUnknownDevice = "desktop";

// Borrowed pointers, never deleted here; null means the desktop service answers for that
// interface.
struct Installed {
    ProductAnalyticsService* product = nullptr;
    MissionAnalyticsService* missions = nullptr;
    AttributionService* attribution = nullptr;
    AdKitAnalyticsService* adKit = nullptr;
};

Installed& installed() {
    static Installed i;
    return i;
}

// The desktop services over the event log in the running app's data directory. Without an app
// the log stays closed and events are dropped with one warning.
EventLogAnalytics& Desktop() {
    // Declared before the services built on it, so it is destroyed after them. The lambda runs
    // once, on the first call that needs a desktop service, so the app must be current by then for
    // the log to be opened.
    static EventLog log;
    static std::unique_ptr<EventLogAnalytics> services = [] {
        if (pl::App* app = pl::App::Current()) log.Open(app->device().DataDirectory());
        return std::make_unique<EventLogAnalytics>(log, AnalyticsServices::DeviceId());
    }();
    return *services;
}

}  // namespace

ProductAnalyticsService& AnalyticsServices::Product() {
    return installed().product ? *installed().product : Desktop();
}

MissionAnalyticsService& AnalyticsServices::Missions() {
    return installed().missions ? *installed().missions : Desktop();
}

AttributionService& AnalyticsServices::Attribution() {
    return installed().attribution ? *installed().attribution : Desktop();
}

AdKitAnalyticsService& AnalyticsServices::AdKit() {
    return installed().adKit ? *installed().adKit : Desktop();
}

void AnalyticsServices::UseAdKit(AdKitAnalyticsService* adKit) { installed().adKit = adKit; }

void AnalyticsServices::Use(ProductAnalyticsService* product, MissionAnalyticsService* missions,
                            AttributionService* attribution) {
    // All three are replaced together, so a null for just one sends that one back to the desktop
    // log. The advert kit's service is left as it was.
    installed().product = product;
    installed().missions = missions;
    installed().attribution = attribution;
}

std::string AnalyticsServices::DeviceId() {
    std::ifstream in(kMachineIdFile);
    std::string id;
    // Only the first line is used; a file that is absent, unreadable or starts with an empty line
    // gives the fixed name instead.
    if (in && std::getline(in, id) && !id.empty()) return id;
    return kUnknownDevice;
}

}  // namespace plumbline
