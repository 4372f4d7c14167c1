/*
 * Picks the skin the claw machine offers and records a won one, working on a copy of GameData's
 * ownership list. GetRanSkinIndex refreshes that copy and TellGameDataSkinId changes it and hands
 * it back, so an offer has to be asked for before a win is recorded.
 */
#include "core/MyTool.h"

#include <map>

#include "base/Log.h"
#include "core/GameData.h"

namespace plumbline {

namespace {
// Built on first use, so a registration that runs during static initialisation finds it ready.
MyTool::SkinTableSource& SkinSource() {
    static MyTool::SkinTableSource s;
    return s;
}
std::function<bool()>& HomeCheck() {
    static std::function<bool()> c;
    return c;
}
}  // namespace

void MyTool::SetSkinTableSource(SkinTableSource source) { SkinSource() = std::move(source); }
void MyTool::SetHomeAllUnlockedCheck(std::function<bool()> check) { HomeCheck() = std::move(check); }

int MyTool::GetRanSkinIndex() {
    GameData* data = GameData::Instance();
    if (!data) {
        pl::log::Error("MyTool: no GameData for the skin ownership");
        return kNoSkin;
    }
    std::vector<SkinKind> rows;
    if (SkinSource()) {
        rows = SkinSource()();
    } else {
        pl::log::Error("MyTool: no skin table registered");
    }
    if (data->Cloth_lock_list().empty()) data->AnalysisClothLockData(static_cast<int>(rows.size()));
    clothInfoList = data->Cloth_lock_list();

    std::map<int, int> typeById;
    // emplace keeps the first row when an id occurs twice.
    for (const SkinKind& row : rows) typeById.emplace(row.id, row.skinType);
    std::vector<int> candidates;
    // The position in the list is the skin id. With ownership 1, 0, 0 and types 0, 1, 0, only skin
    // 2 is a candidate.
    for (size_t id = 0; id < clothInfoList.size(); ++id) {
        if (clothInfoList[id] != kNotOwned) continue;
        auto it = typeById.find(static_cast<int>(id));
        if (it != typeById.end() && it->second == kClawSkinType) candidates.push_back(static_cast<int>(id));
    }
    if (candidates.empty()) return kNoSkin;
    // The wrap is written back: with three candidates an index of 3 becomes 0, and later moves
    // count from there.
    if (currentSelectSkinIndex >= static_cast<int>(candidates.size())) currentSelectSkinIndex = 0;
    return candidates[static_cast<size_t>(currentSelectSkinIndex)];
}

bool MyTool::IsSkinAllUnlocked() {
    if (isAleadyUnlockAllSkin) return true;
    if (GetRanSkinIndex() == kNoSkin) isAleadyUnlockAllSkin = true;
    return isAleadyUnlockAllSkin;
}

bool MyTool::IsHomeAllUnlocked() {
    if (isAleadyUnlockAllHome) return true;
    if (HomeCheck() && HomeCheck()()) isAleadyUnlockAllHome = true;
    return isAleadyUnlockAllHome;
}

void MyTool::TellGameDataSkinId(int id) {
    GameData* data = GameData::Instance();
    if (!data) {
        pl::log::Error("MyTool: no GameData to give skin {}", id);
        return;
    }
    // Before the first GetRanSkinIndex the list is empty, and every id is refused here.
    if (id < 0 || id >= static_cast<int>(clothInfoList.size())) {
        pl::log::Error("MyTool: skin {} is outside the ownership list of {} skins", id, clothInfoList.size());
        return;
    }
    // The index need not move after a win: with candidates 2, 5, 7 and index 1, owning 5 leaves 2
    // and 7, and index 1 now means 7.
    clothInfoList[static_cast<size_t>(id)] = kOwned;
    data->SetCloth_lock_list(clothInfoList);
    data->SetCurrentClothId(id);
}

void MyTool::Reset() {
    currentSelectSkinIndex = 0;
    clothInfoList.clear();
    isAleadyUnlockAllSkin = false;
    isAleadyUnlockAllHome = false;
}

}  // namespace plumbline
