#pragma once
// Speaks to the mission analytics service on behalf of SDK_Event.
#include <string>

#include "services/EventParams.h"

namespace plumbline {

class SDK_Event_GameStats {
public:
    void MissionBegin(const std::string& name);
    void MissionCompleted(const std::string& name);
    void MissionFailed(const std::string& name, const std::string& reason);
    void MissionCustom(const std::string& eventName, const EventParams& parameters);
};

}  // namespace plumbline
