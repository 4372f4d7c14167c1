#pragma once
// One style of a house kind: how it is unlocked and what it costs.
#include <string>

namespace plumbline {

class HouseStyleData {
public:
    // Unlock types: bought with coins, or unlocked by a rewarded video. Any other type cannot be
    // unlocked by tapping the style.
    static constexpr int kUnlockByCoins = 1;
    static constexpr int kUnlockByVideo = 2;

    int id_small = 0;
    int unlockType = kUnlockByCoins;
    int price = 0;
    std::string kindsName;  // never filled

    int ID_Small() const { return id_small; }
    int UnlockType() const { return unlockType; }
    int Price() const { return price; }
    const std::string& KindsName() const { return kindsName; }
};

}  // namespace plumbline
