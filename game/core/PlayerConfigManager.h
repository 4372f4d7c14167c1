#pragma once
// Holds the A/B variant values for the launch and starts the data loading of a normal start.
#include "core/PlayerConfig.h"
#include "core/Singleton.h"
#include "core/StringManager.h"

namespace plumbline {

class PlayerConfigManager : public Singleton<PlayerConfigManager> {
    PL_COMPONENT(PlayerConfigManager)
public:
    static constexpr std::string_view kPlayerAbKey = StringManager::player_ab;
    static constexpr std::string_view kBonusAbKey = StringManager::bonus_ab;
    static constexpr std::string_view kAbDoneKey = StringManager::GetABDone;
    // Both variants on a normal start, when no tester chooses them.
    static constexpr int kNormalStartVariant = 1;
    static constexpr int kAbDone = 1;

    // Without the A/B panel: both variants become 1 and GameData finishes loading.
    void Start() override;

    // The level variant.
    int GetSorderIndex() const { return _playerConfig.level_optimized; }
    // The bonus variant.
    int GetBonusIndex() const { return _playerConfig.norewardlevel_rv; }
    // Sets both variants and stores them.
    void SetSorderIndex(int value, int bonus_va);

    bool IsNeedGetFromServer() const { return isNeedGet; }
    // Stores the flag and marks the variants settled: writes "GetABDone_1" = 1 and both variants.
    void SetIsNeedGetFromServer(bool value);

private:
    void SaveVariants();

    PlayerConfig _playerConfig;
    bool isNeedGet = true;
};

}  // namespace plumbline
