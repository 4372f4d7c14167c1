// Registers this folder's components with the engine.
#include "core/BackPanel.h"
#include "core/GameData.h"
#include "core/PlayerConfigManager.h"
#include "scene/ComponentRegistry.h"

namespace plumbline {

void RegisterCoreComponents() {
    auto& r = pl::ComponentRegistry::Instance();
    r.Register<GameData>();
    r.Register<PlayerConfigManager>();
    r.Register<BackPanel>();
}

}  // namespace plumbline
