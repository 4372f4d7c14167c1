/*
 * Gathers the component registrations behind a single call: the engine's scene components go in
 * first, then each game folder's own function adds its types to the registry.
 */
#include "GameRegistry.h"

#include "scene/ComponentRegistry.h"

namespace plumbline {

void RegisterGame() {
    pl::RegisterSceneComponents();
    RegisterCoreComponents();
    RegisterLevelComponents();
    RegisterLevelComponentsComponents();
    RegisterMetaComponents();
    RegisterHomeComponents();
    RegisterClawComponents();
    RegisterServicesComponents();
    RegisterPresentationComponents();
    RegisterFlowComponents();
    RegisterLevelsComponents();
    RegisterConsoleComponents();
    RegisterPiecesComponents();
    RegisterResultsComponents();
    RegisterMainPanelComponents();
}

}  // namespace plumbline
