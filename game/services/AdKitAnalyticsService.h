#pragma once
// The publisher kit's advert analytics: loads, load failures, shows, show failures and
// completions per advert type ("interstitial", "rewarded", "banner", "crosspromo").
#include <string>

#include "services/EventParams.h"

namespace plumbline {

class AdKitAnalyticsService {
public:
    static constexpr const char* kLoad = "load";
    static constexpr const char* kLoadFailed = "load_failed";
    static constexpr const char* kShow = "show";
    static constexpr const char* kShowFailed = "show_failed";
    static constexpr const char* kComplete = "complete";
    // The advert types, in the order of KitAdType.
    static constexpr const char* kAdTypes[] = {"interstitial", "rewarded", "banner", "crosspromo"};

    virtual ~AdKitAnalyticsService() = default;
    // One advert event: `action` one of the kinds above, `adType` the advert type.
    virtual void AdKitEvent(const std::string& action, const std::string& adType, const EventParams& params) = 0;
};

}  // namespace plumbline
