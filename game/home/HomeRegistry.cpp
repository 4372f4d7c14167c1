// Registers this folder's components with the engine.
#include "scene/ComponentRegistry.h"

namespace plumbline {

void RegisterHomeComponents() {
    // auto& r = pl::ComponentRegistry::Instance(); r.Register<...>();
}

}  // namespace plumbline
