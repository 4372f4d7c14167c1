#pragma once
// One registration function per game folder; the binary and the game tests call RegisterGame().
namespace plumbline {

void RegisterCoreComponents();
void RegisterLevelComponents();
void RegisterLevelComponentsComponents();
void RegisterMetaComponents();
void RegisterHomeComponents();
void RegisterClawComponents();
void RegisterServicesComponents();
void RegisterPresentationComponents();
void RegisterFlowComponents();
void RegisterLevelsComponents();
void RegisterConsoleComponents();
void RegisterPiecesComponents();
void RegisterResultsComponents();
void RegisterMainPanelComponents();

// Registers the engine's and the game's components.
void RegisterGame();

}  // namespace plumbline
