// Registers the option floor console and the skin preview, and hands the skin table to the
// claw machine's skin queries.
#include "GameRegistry.h"
#include "core/MyTool.h"
#include "level/components/LeverRopeColors.h"
#include "level/components/OptionFloor.h"
#include "meta/SkinChangeManager.h"
#include "meta/SkinDataManager.h"
#include "scene/ComponentRegistry.h"

namespace plumbline {

void RegisterConsoleComponents() {
    auto& r = pl::ComponentRegistry::Instance();
    r.Register<OptionFloor>();
    r.Register<LeverRopeColors>();
    r.Register<SkinChangeManager>();
    MyTool::SetSkinTableSource([] {
        std::vector<MyTool::SkinKind> rows;
        for (const auto& [id, row] : SkinDataManager::Instance().AllSkinData()) rows.push_back({id, row.skinType});
        return rows;
    });
}

}  // namespace plumbline
