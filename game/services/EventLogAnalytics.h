#pragma once
// The desktop form of the three analytics services: each records what it would send in the
// local event log instead of sending it, and drops events until it has been started, as the
// real services do.
#include "services/AdKitAnalyticsService.h"
#include "services/AttributionService.h"
#include "services/EventLog.h"
#include "services/MissionAnalyticsService.h"
#include "services/ProductAnalyticsService.h"

namespace plumbline {

class EventLogAnalytics final : public ProductAnalyticsService,
                                public MissionAnalyticsService,
                                public AttributionService,
                                public AdKitAnalyticsService {
public:
    // Service names in the log.
    static constexpr const char* kProduct = "product";
    static constexpr const char* kMissions = "missions";
    static constexpr const char* kAttribution = "attribution";
    static constexpr const char* kAdKit = "adkit";
    // Kinds in the log.
    static constexpr const char* kStart = "start";
    static constexpr const char* kAccount = "account";
    static constexpr const char* kProgression = "progression";
    static constexpr const char* kAd = "ad";
    static constexpr const char* kMissionBegin = "mission_begin";
    static constexpr const char* kMissionCompleted = "mission_completed";
    static constexpr const char* kMissionFailed = "mission_failed";
    static constexpr const char* kCustom = "custom";
    static constexpr const char* kTokenEvent = "event";
    static constexpr const char* kAdRevenue = "ad_revenue";
    static constexpr const char* kForget = "forget";
    // Parameter keys the report reads.
    static constexpr const char* kStatusParam = "status";
    static constexpr const char* kAdTypeParam = "ad_type";
    static constexpr const char* kPlacementParam = "placement";

    // The log must outlive this object.
    explicit EventLogAnalytics(EventLog& log, std::string advertisingId = "desktop");

    // ProductAnalyticsService
    void Initialize() override;
    bool IsInitialized() const override { return productStarted_; }
    void ProgressionEvent(ProgressionStatus status, const std::string& level) override;
    void AdEvent(AdAction action, AdType type, const std::string& sdkName, const std::string& placement) override;

    // MissionAnalyticsService
    void StartService(const std::string& appId, const std::string& channel) override;
    bool IsStarted() const override { return missionsStarted_; }
    void SetAccount(const std::string& accountId) override;
    void MissionBegin(const std::string& name) override;
    void MissionCompleted(const std::string& name) override;
    void MissionFailed(const std::string& name, const std::string& reason) override;
    void MissionCustom(const std::string& eventName, const EventParams& parameters) override;

    // AttributionService
    void Start(const AttributionConfig& config) override;
    bool IsRunning() const override { return attributionStarted_; }
    void TrackEvent(const std::string& token) override;
    void TrackAdRevenue(const std::string& source, double revenueUsd, const std::string& network,
                        const std::string& adUnit, const std::string& placement) override;
    void ForgetDevice() override;
    std::string AdvertisingId() const override { return advertisingId_; }

    // AdKitAnalyticsService: recorded as service "adkit", kind `action`, name `adType`.
    void AdKitEvent(const std::string& action, const std::string& adType, const EventParams& params) override;

private:
    EventLog& log_;
    std::string advertisingId_;
    bool productStarted_ = false;
    bool missionsStarted_ = false;
    bool attributionStarted_ = false;
};

}  // namespace plumbline
