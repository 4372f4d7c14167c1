/*
 * Picks the app id and channel tag, starts the mission service, names the device as its account
 * and then reports to SDK_Event. A null bridge or config does not stop the start: the non-Chinese
 * id and variant 0 are used.
 */
#include "services/SDK_GameStats.h"

#include "core/PlayerConfigManager.h"
#include "services/AnalyticsServices.h"
#include "services/AnalyticsSettings.h"
#include "services/GameBridge.h"
#include "services/MissionAnalyticsService.h"
#include "services/SDK_Event.h"

namespace plumbline {

std::string SDK_GameStats::ChannelTag(const std::string& version, bool abTest, int levelVariant, int bonusVariant) {
    if (!abTest) return version;
    // Only kVariantOn selects the "on" letters: version "1.2" with level variant 1 and bonus
    // variant 0 gives "1.2_b_A".
    return version + (levelVariant == kVariantOn ? kLevelVariantOn : kLevelVariantOff) +
           (bonusVariant == kVariantOn ? kBonusVariantOn : kBonusVariantOff);
}

void SDK_GameStats::Start() {
    GameBridge* bridge = GameBridge::Instance();
    const AnalyticsSettings& settings = AnalyticsSettings::Current();
    const bool chinese = bridge && bridge->IsChineseVersion;
    const PlayerConfigManager* config = PlayerConfigManager::Instance();
    const std::string channel =
        ChannelTag(PLUMBLINE_VERSION, bridge && bridge->IsNeedOpenABTestPanel, config ? config->GetSorderIndex() : 0,
                   config ? config->GetBonusIndex() : 0);
    MissionAnalyticsService& missions = AnalyticsServices::Missions();
    missions.StartService(chinese ? settings.gameStatsAppIdChinese : settings.gameStatsAppIdOther, channel);
    missions.SetAccount(AnalyticsServices::DeviceId());
    // Reports only the mission half; SDK_Event waits for attribution too before scheduling the
    // retention check.
    if (SDK_Event* events = bridge ? bridge->sDK_Event.Get() : nullptr) events->SetInitState(true, false);
}

}  // namespace plumbline
