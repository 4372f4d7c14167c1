#pragma once
// The product-analytics service: level progression and advert events.
// A service that has not been initialised drops what it is given.
#include <string>

#include "scene/Enum.h"

namespace plumbline {

PL_ENUM(ProgressionStatus, Start, Complete, Fail)
PL_ENUM(AdAction, Show, RewardReceived)
PL_ENUM(AdType, RewardedVideo, Interstitial)

class ProductAnalyticsService {
public:
    virtual ~ProductAnalyticsService() = default;
    virtual void Initialize() = 0;
    virtual bool IsInitialized() const = 0;
    // A level started, was completed or failed; `level` is the level text ("Level0007").
    virtual void ProgressionEvent(ProgressionStatus status, const std::string& level) = 0;
    virtual void AdEvent(AdAction action, AdType type, const std::string& sdkName, const std::string& placement) = 0;
};

}  // namespace plumbline
