/*
 * Keeps one table manager in a function-local static; Reset assigns into it, so its address stays
 * the same.
 */
#include "core/DataManager.h"

namespace plumbline {

LevelDataManager& DataManager::m_LevelDataManager() {
    static LevelDataManager manager;
    return manager;
}

void DataManager::Reset() { m_LevelDataManager() = LevelDataManager(); }

}  // namespace plumbline
