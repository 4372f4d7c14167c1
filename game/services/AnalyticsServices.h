#pragma once
// Where analytics calls go. The desktop build records them in the event log of the app's data
// directory (opened on first use); a phone build or a test installs its own services.
#include <string>

namespace plumbline {

class ProductAnalyticsService;
class MissionAnalyticsService;
class AttributionService;
class AdKitAnalyticsService;

class AnalyticsServices {
public:
    static ProductAnalyticsService& Product();
    static MissionAnalyticsService& Missions();
    static AttributionService& Attribution();
    static AdKitAnalyticsService& AdKit();

    // Installs these services (each must outlive its use); nullptr for all three goes back to
    // the desktop event log.
    static void Use(ProductAnalyticsService* product, MissionAnalyticsService* missions,
                    AttributionService* attribution);
    // Installs the kit's advert analytics; nullptr goes back to the desktop event log.
    static void UseAdKit(AdKitAnalyticsService* adKit);

    // A stable id of this machine for the services' account fields.
    static std::string DeviceId();
};

}  // namespace plumbline
