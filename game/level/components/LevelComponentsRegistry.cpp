// Registers this folder's level checks, scripted reactions and pointer components with the engine.
#include "level/components/ActiveWhenCollision.h"
#include "level/components/BehaviorAfterActive.h"
#include "level/components/HelpChangeMat.h"
#include "level/components/HelpCheckIsFailed.h"
#include "level/components/HelpCheckIsInGround.h"
#include "level/components/HelpCollisionSuccess.h"
#include "level/components/HelpGreenTarAndHide.h"
#include "level/components/HelpMagnetFunc.h"
#include "level/components/MyKindsOfEvent.h"
#include "level/components/SuccessResponse.h"
#include "level/components/WatchEvent.h"
#include "scene/ComponentRegistry.h"

namespace plumbline {

// The component types are named one by one, so a class added to this folder is not picked up by
// itself: it needs a Register line here and its header included above. The list does not cover the
// whole folder; JiaZiControl and LeverRopeColors, for instance, are components that this function
// does not register.
void RegisterLevelComponentsComponents() {
    auto& r = pl::ComponentRegistry::Instance();
    r.Register<HelpCheckIsFailed>();
    r.Register<HelpCheckIsInGround>();
    r.Register<HelpCollisionSuccess>();
    r.Register<HelpMagnetFunc>();
    r.Register<HelpGreenTarAndHide>();
    r.Register<HelpChangeMat>();
    r.Register<ActiveWhenCollision>();
    r.Register<BehaviorAfterActive>();
    r.Register<WatchEvent>();
    r.Register<MyKindsOfEvent>();
    r.Register<SuccessResponse>();
}

}  // namespace plumbline
