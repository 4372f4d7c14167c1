// Registers the scene flow's components: build flags, scene loader, loading screen, the
// message of a scene that cannot be opened, panel registry.
#include "core/BuildFlags.h"
#include "core/LoadProblemPanel.h"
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
    r.Register<LoadProblemPanel>();
    r.Register<UIManager>();
}

}  // namespace plumbline
