// Registers this folder's components with the engine.
#include "meta/SkinItem.h"
#include "meta/SkinPanel.h"
#include "scene/ComponentRegistry.h"

namespace plumbline {

void RegisterMetaComponents() {
    auto& r = pl::ComponentRegistry::Instance();
    r.Register<SkinPanel>();
    r.Register<SkinItem>();
}

}  // namespace plumbline
