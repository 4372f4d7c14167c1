/*
 * Settles the two variants before the data load starts, either with fixed values on a normal start
 * or with the ones the A/B panel passes in, and writes them to the preferences when they are set
 * from outside.
 */
#include "core/PlayerConfigManager.h"

#include "core/GameData.h"
#include "core/PlayerPrefs.h"
#include "services/GameBridge.h"

namespace plumbline {

void PlayerConfigManager::Start() {
    GameBridge* bridge = GameBridge::Instance();
    // The loading screen's A/B panel decides the variants and starts the loading itself.
    if (bridge && bridge->IsNeedOpenABTestPanel) return;
    // Held in memory only: a normal start leaves the stored variants as they were. They are set
    // before StartLoadData so that the load can read them.
    _playerConfig.level_optimized = kNormalStartVariant;
    _playerConfig.norewardlevel_rv = kNormalStartVariant;
    if (GameData* data = GameData::Instance()) {
        data->StartLoadData();
    } else {
        pl::log::Error("PlayerConfigManager: no GameData to start loading");
    }
}

void PlayerConfigManager::SetSorderIndex(int value, int bonus_va) {
    _playerConfig.level_optimized = value;
    _playerConfig.norewardlevel_rv = bonus_va;
    SaveVariants();
}

void PlayerConfigManager::SetIsNeedGetFromServer(bool value) {
    isNeedGet = value;
    PlayerPrefs::SetInt(kAbDoneKey, kAbDone);
    SaveVariants();
}

void PlayerConfigManager::SaveVariants() {
    PlayerPrefs::SetInt(kPlayerAbKey, _playerConfig.level_optimized);
    PlayerPrefs::SetInt(kBonusAbKey, _playerConfig.norewardlevel_rv);
}

}  // namespace plumbline
