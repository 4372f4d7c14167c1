// Registers this folder's components with the engine.
#include "scene/ComponentRegistry.h"
#include "services/AdReady.h"
#include "services/GameBridge.h"
#include "services/SDK_Banner_Zarn.h"
#include "services/SDK_Event.h"
#include "services/SDK_GameStats.h"
#include "services/SDK_Inter_Zarn.h"
#include "services/SDK_Vedio_Zarn.h"
#include "services/SimulatedAdNetwork.h"
#include "services/SimulatedPublisherKit.h"

namespace plumbline {

// Hands each component type to the engine's ComponentRegistry, one line per type, so a new
// component in this folder needs its own line here. SDK_Event_GameStats has none because it is a
// plain class held by value inside SDK_Event.
void RegisterServicesComponents() {
    auto& r = pl::ComponentRegistry::Instance();
    r.Register<GameBridge>();
    r.Register<SDK_Event>();
    r.Register<SDK_GameStats>();
    r.Register<AdReady>();
    r.Register<SimulatedAdNetwork>();
    r.Register<SimulatedPublisherKit>();
    r.Register<SDK_Banner_Zarn>();
    r.Register<SDK_Inter_Zarn>();
    r.Register<SDK_Vedio_Zarn>();
}

}  // namespace plumbline
