#pragma once
// What the build manager's upgrade event reports.
#include "scene/Enum.h"

namespace plumbline {

PL_ENUM(UpgradeEventType, Default = 0, CompleteUpgrade = 1)

using UpgradeHandler = void(UpgradeEventType type);

}  // namespace plumbline
