#pragma once
// The house table, read from the XML document "HouseData" in the data folder: one element per
// style; the first element of a kind id makes the kind, later ones only add styles.
//
//   <HouseDatas>
//     <HouseData ID="0" KindsName="0_Sofa" DefaultSelectID="0" ID_Small="0" UnlockType="1" Price="0"/>
//     <HouseData ID="0" ID_Small="1" UnlockType="2" Price="0"/>
//   </HouseDatas>
//
// "ID", "ID_Small", "UnlockType" and "Price" are needed on every element, "KindsName" and
// "DefaultSelectID" on the first of its kind; a missing or non-numeric one fails the whole read,
// which then adds nothing. Other elements are skipped; a repeated style id keeps the first.
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "home/HouseData.h"

namespace plumbline {

class HouseDataManager {
public:
    // The GetData kind of the house table.
    static constexpr int kHouseKind = 1;
    static constexpr const char* kDocument = "HouseData";
    static constexpr const char* kRoot = "HouseDatas";
    static constexpr const char* kElement = "HouseData";
    // Kind and style ids stay below this, so that the stored "HouseLock " keys stay distinct.
    static constexpr int kIdLimit = 10;

    // The one table of the run.
    static HouseDataManager& Instance();

    // Kind 1: GetHouseData(id); any other kind: nullptr.
    const HouseData* GetData(int kind, int id);
    // The kind `id`, or nullptr; a missing id reads the document again first. Ask for 0 to
    // load the whole table.
    const HouseData* GetHouseData(int id);
    // Every kind loaded so far, by id.
    const std::map<int, HouseData>& m_HouseDataDic() const { return houseDataDic_; }

    // Adds the kinds and styles of document `documentName` not yet in `map`; logs and adds
    // nothing on a bad document.
    void LoadLevelData(const std::string& documentName, const std::string& rootNodeName,
                       const std::string& elementName, std::map<int, HouseData>& map);
    // Reads a document's text into `map`. On failure returns "line N: what" and leaves `map` as it was.
    static std::optional<std::string> ReadTable(std::string_view text, const std::string& rootNodeName,
                                                const std::string& elementName, std::map<int, HouseData>& map);
    // Problems of a read table that the home panel cannot live with: kind or style ids with
    // gaps, ids of kIdLimit or more, a kind without styles, a default that is not a style.
    static std::vector<std::string> CheckKinds(const std::map<int, HouseData>& map);
    // `plumbline validate`: the document in the data folder, read and checked; one message per
    // problem as "Config/HouseData.xml:line: what".
    static std::vector<std::string> Check();

    // Forgets every kind, as at a new launch (tests).
    void Reset() { houseDataDic_.clear(); }

private:
    std::map<int, HouseData> houseDataDic_;
};

}  // namespace plumbline
