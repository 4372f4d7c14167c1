#pragma once
// The skin table, read from the XML document "SkinData" in the data folder the first time a row
// is asked for. A look-up of an id that is not loaded reads the document again (adding only the
// rows not yet present), so a missing id costs a read each time.
//
//   <SkinDatas>
//     <SkinData ID="0" PrefabName="0" SkinType="0" LockType="0" UnlockDiamondNum="0"/>
//   </SkinDatas>
//
// Every attribute must be present and a decimal integer; one bad row fails the whole read,
// which then adds nothing. Other row elements are skipped; a repeated ID keeps the first row.
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "meta/SkinData.h"

namespace plumbline {

class SkinDataManager {
public:
    // The GetData kind of the skin table.
    static constexpr int kSkinKind = 1;
    static constexpr const char* kDocument = "SkinData";
    static constexpr const char* kRoot = "SkinDatas";
    static constexpr const char* kElement = "SkinData";

    // The one table of the run.
    static SkinDataManager& Instance();

    // Kind 1: GetSkinData(id); any other kind: nullptr.
    const SkinData* GetData(int kind, int id);
    // The row `id`, or nullptr. Rows stay valid for the manager's life.
    const SkinData* GetSkinData(int id);
    // Every row, in id order, reading the document first when nothing is loaded yet.
    const std::map<int, SkinData>& AllSkinData();

    // Adds the rows of document `documentName` to `map`; logs and adds nothing on a bad document.
    void LoadLevelData(const std::string& documentName, const std::string& rootNodeName,
                       const std::string& elementName, std::map<int, SkinData>& map);
    // Reads a document's text into `map`. On failure returns "line N: what" and leaves `map` as it was.
    static std::optional<std::string> ReadTable(std::string_view text, const std::string& rootNodeName,
                                                const std::string& elementName, std::map<int, SkinData>& map);

    // Every problem of the skin document under the asset roots, one "path:line: field 'x': what" each
    // (validate).
    static std::vector<std::string> Check();

    // Forgets every row, as at a new launch (tests).
    void Reset() { m_SkinDataDic.clear(); }

private:
    struct Problem {
        int line;
        std::string field;
        std::string what;
    };
    // Reads every good row into `read`; returns each problem met, reading on past bad rows.
    static std::vector<Problem> ReadRows(std::string_view text, const std::string& rootNodeName,
                                         const std::string& elementName, std::map<int, SkinData>& read);

    std::map<int, SkinData> m_SkinDataDic;
};

}  // namespace plumbline
