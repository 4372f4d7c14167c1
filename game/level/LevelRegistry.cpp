// Registers this folder's components with the engine.
#include "level/GameManager.h"
#include "level/components/InputManager.h"
#include "scene/ComponentRegistry.h"

namespace plumbline {

void RegisterLevelComponents() {
    auto& r = pl::ComponentRegistry::Instance();
    r.Register<GameManager>();
    r.Register<InputManager>();
}

}  // namespace plumbline
