#include "core/LevelDataManager.h"

#include "base/Log.h"
#include "scene/DataError.h"
#include "core/PlayerConfigManager.h"
#include "core/ResourcesManager.h"
#include "core/XmlTable.h"
#include "services/GameBridge.h"

namespace plumbline {

namespace {

bool CurrentlyChinese() {
    GameBridge* bridge = GameBridge::Instance();
    return bridge && bridge->IsChineseLanguage();
}

int CurrentLevelVariant() {
    PlayerConfigManager* config = PlayerConfigManager::Instance();
    return config ? config->GetSorderIndex() : LevelDataManager::kPlainVariant;
}

}  // namespace

const std::array<LevelDataManager::TableInfo, 6>& LevelDataManager::Tables() {
    static const std::array<TableInfo, 6> tables{{
        {kLevelTitle, "LevelData", "LevelDatas", "LevelData", true, 0},
        {kLevelOrder, "LevelIDData", "LevelIDDatas", "LevelIDData", false, kLevelTitle},
        {kBonusTitle, "BonusLevelData", "BonusLevelDatas", "BonusLevelData", true, 0},
        {kBonusOrder, "BonusLevelIDData", "BonusLevelIDDatas", "BonusLevelIDData", false, kBonusTitle},
        {kToolTitle, "ToolData", "ToolDatas", "ToolData", true, 0},
        {kToolOrder, "ToolIDData", "ToolIDDatas", "ToolIDData", false, kToolTitle},
    }};
    return tables;
}

const LevelDataManager::TableInfo* LevelDataManager::Table(int kind) {
    for (const TableInfo& t : Tables())
        if (t.kind == kind) return &t;
    return nullptr;
}

std::string LevelDataManager::DocumentName(const TableInfo& table, bool chinese, int levelVariant) {
    std::string name = table.document;
    if (table.titles && chinese) name += kChineseSuffix;
    if (!table.titles && levelVariant != kPlainVariant) name += kVariantSuffix;
    return name;
}

const LevelData* LevelDataManager::GetData(int kind, int id) {
    const TableInfo* table = Table(kind);
    if (!table) return nullptr;
    std::map<int, LevelData>& map = Map(kind);
    if (auto it = map.find(id); it != map.end()) return &it->second;
    Read(DocumentName(*table, CurrentlyChinese(), CurrentLevelVariant()), table->root, table->element, map,
         sources_[kind]);
    auto it = map.find(id);
    return it == map.end() ? nullptr : &it->second;
}

void LevelDataManager::LoadLevelData(const std::string& documentName, const std::string& rootNodeName,
                                     const std::string& elementName, std::map<int, LevelData>& map) {
    Source source;
    Read(documentName, rootNodeName, elementName, map, source);
}

void LevelDataManager::Read(const std::string& documentName, const std::string& rootNodeName,
                            const std::string& elementName, std::map<int, LevelData>& map, Source& source) {
    source.document = std::string(ResourcesManager::kDataFolder) + "/" + documentName + kDocumentExtension;
    source.issues.clear();
    std::optional<std::string> text = ResourcesManager::Instance().GetDataAsset(documentName);
    source.found = text.has_value();
    if (!text) return;
    // Lines of rows read before stay: a reload adds only the rows the map misses.
    ReadTable(*text, rootNodeName, elementName, map, source.issues, &source.lines);
    for (const Issue& i : source.issues)
        if (!i.tolerated) pl::log::Error("{}", pl::DataError::Format(source.document, i.line, i.field, i.what));
}

void LevelDataManager::ReadTable(std::string_view text, const std::string& rootNodeName,
                                 const std::string& elementName, std::map<int, LevelData>& map,
                                 std::vector<Issue>& issues, std::map<int, int>* rowLines) {
    const XmlTable table(text, rootNodeName);
    if (!table.ok()) {
        issues.push_back({table.problemLine(), "", table.problem()});
        return;
    }
    for (const pugi::xml_node row : table.root().children()) {
        // Comments and text between rows carry nothing.
        if (row.type() != pugi::node_element) continue;
        const int line = table.Line(row);
        if (elementName != row.name()) {
            issues.push_back({line, "", "row element '" + std::string(row.name()) + "' is not '" + elementName +
                                            "' and is skipped", true});
            continue;
        }
        const pugi::xml_attribute idAttr = row.attribute("ID");
        const std::optional<int> id = idAttr ? RecordText::ParseInt(idAttr.value()) : std::nullopt;
        if (!id) {
            issues.push_back({line, "ID", idAttr ? "'" + std::string(idAttr.value()) + "' is not a decimal integer; row skipped"
                                                 : "missing; row skipped"});
            continue;
        }
        const pugi::xml_attribute info = row.attribute("Info");
        if (!info) issues.push_back({line, "Info", "missing on row " + std::to_string(*id) + "; read as empty text"});
        if (map.count(*id)) {
            issues.push_back({line, "ID", "row " + std::to_string(*id) + " appears again; the first one is kept", true});
            continue;
        }
        map.emplace(*id, LevelData{*id, info.value()});
        if (rowLines) (*rowLines)[*id] = line;
    }
}

int LevelDataManager::Count(int kind) const {
    const std::map<int, LevelData>* map = MapOrNull(kind);
    return map ? static_cast<int>(map->size()) : 0;
}

int LevelDataManager::WrapPosition(int number, int count) {
    if (count <= 0) return number;
    const int r = (number - 1) % count;
    return (r < 0 ? r + count : r) + 1;
}

std::optional<int> LevelDataManager::LevelSceneNumber(int levelId, int allNum, std::string* problem) {
    return OrderNumber(kLevelOrder, levelId, allNum, problem);
}

std::optional<int> LevelDataManager::BonusSceneNumber(int bonusLevelId, int bonusAllNum, std::string* problem) {
    return OrderNumber(kBonusOrder, bonusLevelId, bonusAllNum, problem);
}

std::optional<int> LevelDataManager::ToolNumber(int position, int toolNum, std::string* problem) {
    return OrderNumber(kToolOrder, position, toolNum, problem);
}

std::optional<int> LevelDataManager::OrderNumber(int kind, int number, int count, std::string* problem) {
    const int position = WrapPosition(number, count);
    const LevelData* row = GetData(kind, position);
    std::optional<int> found = row ? row->Number() : std::nullopt;
    if (!found && problem) *problem = OrderProblem(kind, position);
    return found;
}

std::string LevelDataManager::OrderProblem(int kind, int position) {
    const TableInfo* table = Table(kind);
    if (!table) return "no table of kind " + std::to_string(kind);
    // Read what is loaded: the lookup before has loaded the table if it could.
    const std::map<int, LevelData>& map = Map(kind);
    const auto it = map.find(position);
    const LevelData* row = it == map.end() ? nullptr : &it->second;
    if (row && row->Number()) return {};
    const Source& source = sources_[kind];
    const std::string rowName = "row " + std::to_string(position);
    if (!source.found) return pl::DataError::Format(source.document, 0, "", "missing, so it has no " + rowName);
    if (row) {
        auto line = source.lines.find(position);
        return pl::DataError::Format(source.document, line == source.lines.end() ? 0 : line->second, "Info",
                                     rowName + ": '" + row->LevelStr + "' is not a decimal number");
    }
    // The row is missing: say what kept it out when the reading found something.
    for (const Issue& i : source.issues)
        if (!i.tolerated) return pl::DataError::Format(source.document, i.line, i.field, i.what + "; no " + rowName);
    return pl::DataError::Format(source.document, 0, "ID",
                                 "no " + rowName + "; positions must run 1.." + std::to_string(Count(kind)) +
                                     " without gaps");
}

std::map<int, LevelData>& LevelDataManager::Map(int kind) {
    return *const_cast<std::map<int, LevelData>*>(MapOrNull(kind));
}

const std::map<int, LevelData>* LevelDataManager::MapOrNull(int kind) const {
    switch (kind) {
        case kLevelTitle: return &m_LevelDataDic;
        case kLevelOrder: return &m_LevelIDDic;
        case kBonusTitle: return &m_LevelDataDic_Bonus;
        case kBonusOrder: return &m_LevelIDDic_Bonus;
        case kToolTitle: return &m_ToolDataDic;
        case kToolOrder: return &m_ToolIDDic;
        default: return nullptr;
    }
}

}  // namespace plumbline
