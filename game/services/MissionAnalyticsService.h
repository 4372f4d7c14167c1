#pragma once
// The mission analytics service used in the Chinese market: missions for level start,
// completion and failure, and named custom events. Drops events until started.
#include <string>

#include "services/EventParams.h"

namespace plumbline {

class MissionAnalyticsService {
public:
    virtual ~MissionAnalyticsService() = default;
    // Starts the service with its app id and a channel tag.
    virtual void StartService(const std::string& appId, const std::string& channel) = 0;
    virtual bool IsStarted() const = 0;
    virtual void SetAccount(const std::string& accountId) = 0;
    virtual void MissionBegin(const std::string& name) = 0;
    virtual void MissionCompleted(const std::string& name) = 0;
    virtual void MissionFailed(const std::string& name, const std::string& reason) = 0;
    virtual void MissionCustom(const std::string& eventName, const EventParams& parameters) = 0;
};

}  // namespace plumbline
