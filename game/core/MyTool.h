#pragma once
// Skin and house completion queries for the in-level panel and the claw machine.
//
// The skin table and the house check live in the skin and home folders, above this one; they
// hand themselves in through SetSkinTableSource and SetHomeAllUnlockedCheck at registration.
#include <functional>
#include <vector>

namespace plumbline {

class MyTool {
public:
    static constexpr int kNoSkin = -1;
    static constexpr int kOwned = 1;
    static constexpr int kNotOwned = 0;
    // Skins of this kind can be won in the claw machine.
    static constexpr int kClawSkinType = 0;

    // One skin row as these queries need it.
    struct SkinKind {
        int id = 0;
        int skinType = 0;
    };
    // Every row of the skin table, in id order.
    using SkinTableSource = std::function<std::vector<SkinKind>()>;
    static void SetSkinTableSource(SkinTableSource source);
    // The home panel's CheckIsAllUnlockedHomeAndSetState.
    static void SetHomeAllUnlockedCheck(std::function<bool()> check);

    static inline int currentSelectSkinIndex = 0;
    // The store's skin ownership list, once read.
    static inline std::vector<int> clothInfoList;
    // Once true they stay true for the launch.
    static inline bool isAleadyUnlockAllSkin = false;
    static inline bool isAleadyUnlockAllHome = false;

    // The next skin the claw machine offers: among the unowned skins of the claw kind, in id
    // order, the one at currentSelectSkinIndex (wrapping to the first); -1 when none is left.
    static int GetRanSkinIndex();
    // Moves the offer on to the next candidate.
    static void ModifySkinRanIndex() { ++currentSelectSkinIndex; }
    static bool IsSkinAllUnlocked();
    static bool IsHomeAllUnlocked();
    // The won skin is owned and worn at once.
    static void TellGameDataSkinId(int id);

    // Back to the state of a new launch (tests).
    static void Reset();
};

}  // namespace plumbline
