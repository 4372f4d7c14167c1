// Registers this folder's components with the engine and hands the house check to the
// in-level panel's home badge.
#include "GameRegistry.h"
#include "core/MyTool.h"
#include "home/BuildManager.h"
#include "home/BuildPanel.h"
#include "home/HomeManager.h"
#include "home/HomePanel.h"
#include "home/HomePoint.h"
#include "home/HouseItem.h"
#include "home/HouseStyleItem.h"
#include "scene/ComponentRegistry.h"

namespace plumbline {

void RegisterHomeComponents() {
    auto& r = pl::ComponentRegistry::Instance();
    r.Register<HomeManager>();
    r.Register<BuildManager>();
    r.Register<BuildPanel>();
    r.Register<HomePanel>();
    r.Register<HouseItem>();
    r.Register<HouseStyleItem>();
    r.Register<HomePoint>();
    MyTool::SetHomeAllUnlockedCheck(&HomePanel::CheckIsAllUnlockedHomeAndSetState);
}

}  // namespace plumbline
