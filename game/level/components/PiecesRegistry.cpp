// Registers the level pieces: ropes, rope ends, target points and marker, persons, the clip,
// the crane and the small helpers placed in level scenes.
#include "GameRegistry.h"
#include "level/components/AdjustHangParent.h"
#include "level/components/AppReviewPrompt.h"
#include "level/components/CameraFit.h"
#include "level/components/DiaoCarControl.h"
#include "level/components/FollowPhisical.h"
#include "level/components/JiaZiControl.h"
#include "level/components/MoveTransControl.h"
#include "level/components/PlayerControl.h"
#include "level/components/PuppetHelp.h"
#include "level/components/RagdollRig.h"
#include "level/components/Rope.h"
#include "level/components/RopeControl.h"
#include "level/components/StepExpand.h"
#include "level/components/Sucker.h"
#include "level/components/SuckerPos.h"
#include "level/components/TargetMark.h"
#include "level/components/TargetXiPanPos.h"
#include "scene/ComponentRegistry.h"

namespace plumbline {

// Puts each component type listed here into the one ComponentRegistry that the program shares.
// Registration happens only when this function is called, so it has to run before anything asks
// the registry for one of these types.
void RegisterPiecesComponents() {
    auto& r = pl::ComponentRegistry::Instance();
    // Each type takes one line, whatever its base: Rope is a Behaviour, StepExpand a Singleton,
    // RopeControl a plain Component. A new piece needs both its header in the include list and a
    // line here. PuppetHelp looks for a RagdollRig below it, so those two belong together.
    r.Register<Rope>();
    r.Register<RopeControl>();
    r.Register<Sucker>();
    r.Register<SuckerPos>();
    r.Register<TargetXiPanPos>();
    r.Register<TargetMark>();
    r.Register<CameraFit>();
    r.Register<PlayerControl>();
    r.Register<JiaZiControl>();
    r.Register<DiaoCarControl>();
    r.Register<StepExpand>();
    r.Register<AdjustHangParent>();
    r.Register<FollowPhisical>();
    r.Register<MoveTransControl>();
    r.Register<RagdollRig>();
    r.Register<PuppetHelp>();
    r.Register<AppReviewPrompt>();
}

}  // namespace plumbline
