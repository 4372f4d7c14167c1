#include "core/LevelDataManager.h"

#include <algorithm>
#include <pugixml.hpp>

#include "base/Log.h"
#include "core/PlayerConfigManager.h"
#include "core/ResourcesManager.h"
#include "services/GameBridge.h"

namespace plumbline {

namespace {

int LineAt(std::string_view text, ptrdiff_t offset) {
    if (offset < 0) return 0;
    const auto end = text.begin() + std::min<ptrdiff_t>(offset, static_cast<ptrdiff_t>(text.size()));
    return 1 + static_cast<int>(std::count(text.begin(), end, '\n'));
}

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
    LoadLevelData(DocumentName(*table, CurrentlyChinese(), CurrentLevelVariant()), table->root, table->element, map);
    auto it = map.find(id);
    return it == map.end() ? nullptr : &it->second;
}

void LevelDataManager::LoadLevelData(const std::string& documentName, const std::string& rootNodeName,
                                     const std::string& elementName, std::map<int, LevelData>& map) {
    std::optional<std::string> text = ResourcesManager::Instance().GetDataAsset(documentName);
    if (!text) return;
    std::vector<Issue> issues;
    ReadTable(*text, rootNodeName, elementName, map, issues);
    for (const Issue& i : issues)
        if (!i.tolerated)
            pl::log::Error("{}/{}:{}: {}{}", ResourcesManager::kDataFolder, documentName, i.line,
                           i.field.empty() ? "" : "field '" + i.field + "': ", i.what);
}

void LevelDataManager::ReadTable(std::string_view text, const std::string& rootNodeName,
                                 const std::string& elementName, std::map<int, LevelData>& map,
                                 std::vector<Issue>& issues, std::map<int, int>* rowLines) {
    pugi::xml_document doc;
    const pugi::xml_parse_result parsed = doc.load_buffer(text.data(), text.size());
    if (!parsed) {
        issues.push_back({LineAt(text, parsed.offset), "", std::string("not valid XML: ") + parsed.description()});
        return;
    }
    const pugi::xml_node root = doc.child(rootNodeName.c_str());
    if (!root) {
        const pugi::xml_node found = doc.document_element();
        issues.push_back({LineAt(text, found.offset_debug()), "",
                          "the root element is '" + std::string(found.name()) + "', expected '" + rootNodeName + "'"});
        return;
    }
    for (const pugi::xml_node row : root.children()) {
        // Comments and text between rows carry nothing.
        if (row.type() != pugi::node_element) continue;
        const int line = LineAt(text, row.offset_debug());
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

std::optional<int> LevelDataManager::LevelSceneNumber(int levelId, int allNum) {
    return OrderNumber(kLevelOrder, levelId, allNum);
}

std::optional<int> LevelDataManager::BonusSceneNumber(int bonusLevelId, int bonusAllNum) {
    return OrderNumber(kBonusOrder, bonusLevelId, bonusAllNum);
}

std::optional<int> LevelDataManager::ToolNumber(int position, int toolNum) {
    return OrderNumber(kToolOrder, position, toolNum);
}

std::optional<int> LevelDataManager::OrderNumber(int kind, int number, int count) {
    const LevelData* row = GetData(kind, WrapPosition(number, count));
    return row ? row->Number() : std::nullopt;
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
