// Registers this folder's components with the engine.
#include "core/LoadSceneManager.h"
#include "level/GameManager.h"
#include "level/components/InputManager.h"
#include "scene/ComponentRegistry.h"

namespace plumbline {

void RegisterLevelComponents() {
    auto& r = pl::ComponentRegistry::Instance();
    r.Register<GameManager>();
    r.Register<InputManager>();
    // The scene loader answers JudgeIsInBeforeStart from the scene's level controller.
    LoadSceneManager::SetLevelControllerProbe([] {
        GameManager* gm = GameManager::Instance();
        return gm && gm->GameState() == StateType::BeforeStart;
    });
}

}  // namespace plumbline
