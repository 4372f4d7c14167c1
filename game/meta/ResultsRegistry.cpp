// Registers the result, award bar, coin multiplier, reward and notice panels.
#include "meta/LevelProgressCal.h"
#include "meta/OverPanel.h"
#include "meta/RewardPanel.h"
#include "meta/SpecialMultiCoin.h"
#include "meta/SthPanel.h"
#include "scene/ComponentRegistry.h"

namespace plumbline {

void RegisterResultsComponents() {
    auto& r = pl::ComponentRegistry::Instance();
    r.Register<OverPanel>();
    r.Register<LevelProgressCal>();
    r.Register<SpecialMultiCoin>();
    r.Register<RewardPanel>();
    r.Register<SthPanel>();
}

}  // namespace plumbline
