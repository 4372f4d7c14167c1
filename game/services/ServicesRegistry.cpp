// Registers this folder's components with the engine.
#include "scene/ComponentRegistry.h"
#include "services/GameBridge.h"
#include "services/SDK_Event.h"
#include "services/SDK_GameStats.h"

namespace plumbline {

void RegisterServicesComponents() {
    auto& r = pl::ComponentRegistry::Instance();
    r.Register<GameBridge>();
    r.Register<SDK_Event>();
    r.Register<SDK_GameStats>();
}

}  // namespace plumbline
