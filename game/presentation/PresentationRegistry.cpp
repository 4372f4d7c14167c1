// Registers this folder's components with the engine.
#include "presentation/AniCollection.h"
#include "presentation/AudioManager.h"
#include "presentation/SceneMusic.h"
#include "presentation/SetPanel.h"
#include "scene/ComponentRegistry.h"

namespace plumbline {

void RegisterPresentationComponents() {
    auto& r = pl::ComponentRegistry::Instance();
    r.Register<AudioManager>();
    r.Register<AniCollection>();
    r.Register<SceneMusic>();
    r.Register<SetPanel>();
}

}  // namespace plumbline
