// Components of the level scenes themselves.
#include "level/RopeLine.h"
#include "scene/ComponentRegistry.h"

namespace plumbline {

void RegisterLevelsComponents() { pl::ComponentRegistry::Instance().Register<RopeLine>(); }

}  // namespace plumbline
