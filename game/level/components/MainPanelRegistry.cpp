// The in-level panel and the small scene components around it.
#include "level/components/AniCollect2.h"
#include "level/components/ChangeColor.h"
#include "level/components/DirectorControl.h"
#include "level/components/DragGuide.h"
#include "level/components/EfectControl.h"
#include "level/components/ExploreAct.h"
#include "level/components/HintAim.h"
#include "level/components/HintSteps.h"
#include "level/components/MainPanel.h"
#include "level/components/Shark.h"
#include "level/components/StartHint.h"
#include "level/components/Timer.h"
#include "scene/ComponentRegistry.h"

namespace plumbline {

// Puts twelve component types, the panel among them, into the one shared component registry, with
// a separate Register call for each. It has to run before anything asks that registry for one of
// these types. Another component for this group needs both its header among the includes and its
// own call here.
void RegisterMainPanelComponents() {
    auto& r = pl::ComponentRegistry::Instance();
    r.Register<MainPanel>();
    r.Register<DirectorControl>();
    r.Register<DragGuide>();
    r.Register<StartHint>();
    r.Register<HintAim>();
    r.Register<HintSteps>();
    r.Register<Timer>();
    r.Register<Shark>();
    r.Register<ExploreAct>();
    r.Register<EfectControl>();
    r.Register<ChangeColor>();
    r.Register<AniCollect2>();
}

}  // namespace plumbline
