#pragma once
// Starts the mission analytics service when its scene starts: the app id of this build, a
// channel tag of the app version (with the A/B variants in an A/B test build) and the device as
// the account. Sits on GameData's gameStatsObj, which StartLoadData activates.
#include <string>

#include "time/Behaviour.h"

namespace plumbline {

class SDK_GameStats : public pl::Behaviour {
    PL_COMPONENT(SDK_GameStats)
public:
    static constexpr const char* kLevelVariantOn = "_b";
    static constexpr const char* kLevelVariantOff = "_a";
    static constexpr const char* kBonusVariantOn = "_B";
    static constexpr const char* kBonusVariantOff = "_A";
    static constexpr int kVariantOn = 1;

    void Start() override;

    // The channel tag: the version, then the variant letters when the A/B panel is in use.
    static std::string ChannelTag(const std::string& version, bool abTest, int levelVariant, int bonusVariant);
};

}  // namespace plumbline
