#pragma once
// The six level, bonus and tool tables, each loaded from its XML document the first time a row
// is asked for and kept for the launch.
//
//   kind  operation           document (Config/...)                   row's Info
//   1     GetLevelData        LevelData[_zh]                          level title (ID: scene number)
//   2     GetIDData           LevelIDData[_New]                       scene number (ID: play position)
//   3     GetLevelData_Bonus  BonusLevelData[_zh]                     bonus title (ID: bonus scene number)
//   4     GetIDData_Bonus     BonusLevelIDData[_New]                  bonus scene number (ID: bonus position)
//   5     GetToolData         ToolData[_zh]                           tool name (ID: tool number)
//   6     GetToolIDData       ToolIDData[_New]                        tool number (ID: award position)
// "_zh" is added to the title tables in the Chinese language, "_New" to the order tables when the
// level variant is not 0; both are decided when a table is loaded.
#include <array>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/LevelData.h"

namespace plumbline {

class LevelDataManager {
public:
    static constexpr int kLevelTitle = 1;
    static constexpr int kLevelOrder = 2;
    static constexpr int kBonusTitle = 3;
    static constexpr int kBonusOrder = 4;
    static constexpr int kToolTitle = 5;
    static constexpr int kToolOrder = 6;
    static constexpr const char* kChineseSuffix = "_zh";
    static constexpr const char* kVariantSuffix = "_New";
    static constexpr const char* kDocumentExtension = ".xml";
    // The level variant whose order tables carry no suffix.
    static constexpr int kPlainVariant = 0;
    static constexpr int kNewVariant = 1;

    // How one kind of table is stored.
    struct TableInfo {
        int kind;
        const char* document;  // base document name in the data folder
        const char* root;      // root element
        const char* element;   // row element
        bool titles;           // a title table (localised); otherwise an order table (per variant)
        int titleKind;         // for an order table: the title table its Info numbers point into
    };
    static const std::array<TableInfo, 6>& Tables();
    // The table of `kind`, or nullptr outside 1..6.
    static const TableInfo* Table(int kind);
    // The document a load of `kind` reads in this language and level variant.
    static std::string DocumentName(const TableInfo& table, bool chinese, int levelVariant);

    // A problem found while reading a table document. `tolerated` ones have a defined outcome
    // (a later duplicate ID is ignored, a foreign row element skipped) and are not logged at
    // run time; the table check reports every one.
    struct Issue {
        int line = 0;  // 1-based; 0 when unknown
        std::string field;
        std::string what;
        bool tolerated = false;
    };

    // The row `id` of table `kind`, loading the table on a miss; nullptr for an id that is not in
    // the table or a kind outside 1..6. Rows stay valid for the manager's life.
    const LevelData* GetData(int kind, int id);
    const LevelData* GetLevelData(int id) { return GetData(kLevelTitle, id); }
    const LevelData* GetIDData(int id) { return GetData(kLevelOrder, id); }
    const LevelData* GetLevelData_Bonus(int id) { return GetData(kBonusTitle, id); }
    const LevelData* GetIDData_Bonus(int id) { return GetData(kBonusOrder, id); }
    const LevelData* GetToolData(int id) { return GetData(kToolTitle, id); }
    const LevelData* GetToolIDData(int id) { return GetData(kToolOrder, id); }

    // Adds the rows of document `documentName` to `map`; rows whose ID the map already has are kept.
    void LoadLevelData(const std::string& documentName, const std::string& rootNodeName,
                       const std::string& elementName, std::map<int, LevelData>& map);
    // Reads a document's text into `map` as LoadLevelData does, collecting every problem and,
    // when asked, the line of each row added.
    static void ReadTable(std::string_view text, const std::string& rootNodeName, const std::string& elementName,
                          std::map<int, LevelData>& map, std::vector<Issue>& issues,
                          std::map<int, int>* rowLines = nullptr);

    // Rows loaded so far in table `kind`.
    int Count(int kind) const;

    // Position 1..count of an unbounded 1-based number in a table of `count` rows: the play
    // order starts again at row 1 after the last row. Numbers below 1 wrap backwards.
    static int WrapPosition(int number, int count);
    // Scene number of normal level `levelId` over a level order table of `allNum` rows. When
    // there is none and `problem` is given, it is set to why (OrderProblem).
    std::optional<int> LevelSceneNumber(int levelId, int allNum, std::string* problem = nullptr);
    // Scene number of bonus level `bonusLevelId` over a bonus order table of `bonusAllNum` rows.
    std::optional<int> BonusSceneNumber(int bonusLevelId, int bonusAllNum, std::string* problem = nullptr);
    // Tool number of award position `position` over a tool order table of `toolNum` rows.
    std::optional<int> ToolNumber(int position, int toolNum, std::string* problem = nullptr);
    // Why row `position` of table `kind` gives no number, worded as the table check words it:
    // "Config/<document>.xml:<line>: field '<field>': <what>" naming the row. Empty when it gives one.
    std::string OrderProblem(int kind, int position);

private:
    // What the last load of a table read: its document, the line of each row and its problems.
    struct Source {
        std::string document;  // "Config/<name>.xml"
        bool found = false;
        std::map<int, int> lines;
        std::vector<Issue> issues;
    };
    // Reads `documentName` into `map`, logging each problem that has no defined outcome.
    static void Read(const std::string& documentName, const std::string& rootNodeName, const std::string& elementName,
                     std::map<int, LevelData>& map, Source& source);
    std::map<int, LevelData>& Map(int kind);
    const std::map<int, LevelData>* MapOrNull(int kind) const;
    std::optional<int> OrderNumber(int kind, int number, int count, std::string* problem);

    std::map<int, Source> sources_;

    std::map<int, LevelData> m_LevelDataDic;
    std::map<int, LevelData> m_LevelIDDic;
    std::map<int, LevelData> m_LevelDataDic_Bonus;
    std::map<int, LevelData> m_LevelIDDic_Bonus;
    std::map<int, LevelData> m_ToolDataDic;
    std::map<int, LevelData> m_ToolIDDic;
};

}  // namespace plumbline
