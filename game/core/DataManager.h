#pragma once
// Holds the shared table managers, created at first use and kept for the whole run.
#include "core/LevelDataManager.h"

namespace plumbline {

class DataManager {
public:
    // The level, bonus and tool tables.
    static LevelDataManager& m_LevelDataManager();

    // Forgets every loaded table, as at a new launch (tests). References stay valid.
    static void Reset();
};

}  // namespace plumbline
