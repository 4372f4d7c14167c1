#pragma once
// The attribution service: milestone events by token, advert revenue, forgetting a device.
// Drops events until started.
#include <string>

namespace plumbline {

struct AttributionConfig {
    std::string appToken;
    bool sandbox = false;  // the test environment instead of production
    std::string logLevel;
    bool sendInBackground = false;
};

class AttributionService {
public:
    virtual ~AttributionService() = default;
    virtual void Start(const AttributionConfig& config) = 0;
    virtual bool IsRunning() const = 0;
    // A milestone event by its token.
    virtual void TrackEvent(const std::string& token) = 0;
    virtual void TrackAdRevenue(const std::string& source, double revenueUsd, const std::string& network,
                                const std::string& adUnit, const std::string& placement) = 0;
    virtual void ForgetDevice() = 0;
    // The advertising id of this device, for the start-up log.
    virtual std::string AdvertisingId() const = 0;
};

}  // namespace plumbline
