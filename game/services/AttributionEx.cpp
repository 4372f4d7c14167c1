/*
 * Fills the attribution settings from the current analytics settings and the debug flag, starts
 * the service with them, and then marks it as started on the bridge's event component.
 */
#include "services/AttributionEx.h"

#include "base/Log.h"
#include "services/AnalyticsServices.h"
#include "services/AnalyticsSettings.h"
#include "services/AttributionService.h"
#include "services/GameBridge.h"
#include "services/SDK_Event.h"

namespace plumbline {

void AttributionEx::Init(bool /*isChinesIOS*/, bool isDebug) {
    AttributionConfig config;
    config.appToken = AnalyticsSettings::Current().attributionAppToken;
    config.sandbox = isDebug;
    config.logLevel = kLogLevel;
    config.sendInBackground = true;
    AttributionService& attribution = AnalyticsServices::Attribution();
    attribution.Start(config);
    // Runs after Start, so the component is told only once the service has been started; with no
    // live bridge or component the step is skipped.
    if (GameBridge* bridge = GameBridge::Instance())
        if (SDK_Event* events = bridge->sDK_Event.Get()) events->SetInitState(false, true);
    pl::log::Info("attribution started, advertising id {}", attribution.AdvertisingId());
}

}  // namespace plumbline
