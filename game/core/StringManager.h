#pragma once
// Names of the persisted keys, and a depth-first child search by object name.
#include <string_view>

namespace pl { class Transform; }

namespace plumbline {

class StringManager {
public:
    static constexpr std::string_view GameMainData = "GameMainData_Kelvarn";
    static constexpr std::string_view BonusState = "BonusState";
    static constexpr std::string_view ClothLockedInfoID = "Cloth_LockInfoID";
    static constexpr std::string_view SkinSelectedID = "Skin_SelectedID";
    static constexpr std::string_view Music = "Music";
    static constexpr std::string_view bonus_ab = "bonus_ab_1";
    static constexpr std::string_view player_ab = "player_ab_1";
    static constexpr std::string_view GetABDone = "GetABDone_1";
    // The trailing blank is part of the key.
    static constexpr std::string_view HouseLock = "HouseLock ";
    static constexpr std::string_view HouseCurrSelect = "HouseCurrSelect";
    static constexpr std::string_view Num_afterClickSkin = "Num_skin";
    static constexpr std::string_view Num_afterClickHome = "Num_home";

    // The first descendant of `parent` named `name`, searched depth first in child order
    // (a match inside an earlier sibling's branch wins over a later sibling); nullptr if none.
    static pl::Transform* FindChildByName(const pl::Transform* parent, std::string_view name);
};

}  // namespace plumbline
