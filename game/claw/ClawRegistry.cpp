// Registers this folder's components with the engine.
#include "claw/CheckWWJ.h"
#include "claw/InputManager_WWJ.h"
#include "claw/WWJBall.h"
#include "claw/WWJManager.h"
#include "claw/WWJPanel.h"
#include "claw/WWJTrolley.h"
#include "scene/ComponentRegistry.h"

namespace plumbline {

// Adds the six claw component types to the shared registry; a new component class in this folder
// needs its own line here. ClawBot is a plain class and is not registered.
void RegisterClawComponents() {
    auto& r = pl::ComponentRegistry::Instance();
    r.Register<WWJManager>();
    r.Register<CheckWWJ>();
    r.Register<WWJBall>();
    r.Register<InputManager_WWJ>();
    r.Register<WWJPanel>();
    r.Register<WWJTrolley>();
}

}  // namespace plumbline
