// Registers the scene flow's components: build flags, scene loader, loading screen, panel registry.
#include "core/BuildFlags.h"
#include "core/LoadSceneManager.h"
#include "core/LoadingPanel.h"
#include "core/UIManager.h"
#include "scene/ComponentRegistry.h"

namespace plumbline {

void RegisterFlowComponents() {
    auto& r = pl::ComponentRegistry::Instance();
    r.Register<BuildFlags>();
    r.Register<LoadSceneManager>();
    r.Register<LoadingPanel>();
    r.Register<UIManager>();
}

}  // namespace plumbline
