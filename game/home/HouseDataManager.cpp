/*
 * Builds the house table from its XML document and reports what is wrong with it. A lookup through
 * GetHouseData that misses its id fills houseDataDic_ by way of LoadLevelData and ReadTable, so
 * the first lookup is what loads the document. Check runs the same ReadTable on a map of its own
 * and then CheckKinds, which leaves the running game's table alone. Errors travel as optional
 * strings, where an empty optional means success.
 */
#include "home/HouseDataManager.h"

#include <array>

#include "base/Log.h"
#include "core/ResourcesManager.h"
#include "core/XmlTable.h"

namespace plumbline {

namespace {

std::string At(int line, const std::string& what) { return "line " + std::to_string(line) + ": " + what; }

// The integer attribute `name` of `row`, or the reason it is not one with the row's line.
std::optional<std::string> ReadInt(const pugi::xml_node& row, const char* name, int line, int& out) {
    if (auto error = XmlTable::ReadInt(row, name, out)) return At(line, *error);
    return std::nullopt;
}

}  // namespace

HouseDataManager& HouseDataManager::Instance() {
    static HouseDataManager instance;
    return instance;
}

// `kind` picks the table here, not a kind of the house: only kHouseKind (1) is served, and `id` is
// then the id of the house kind.
const HouseData* HouseDataManager::GetData(int kind, int id) {
    if (kind != kHouseKind) return nullptr;
    return GetHouseData(id);
}

const HouseData* HouseDataManager::GetHouseData(int id) {
    if (auto it = houseDataDic_.find(id); it != houseDataDic_.end()) return &it->second;
    // Kinds already in the map win over the document: ReadTable keeps their name, default and
    // styles and only adds what is new.
    LoadLevelData(kDocument, kRoot, kElement, houseDataDic_);
    auto it = houseDataDic_.find(id);
    return it == houseDataDic_.end() ? nullptr : &it->second;
}

void HouseDataManager::LoadLevelData(const std::string& documentName, const std::string& rootNodeName,
                                     const std::string& elementName, std::map<int, HouseData>& map) {
    std::optional<std::string> text = ResourcesManager::Instance().GetDataAsset(documentName);
    if (!text) return;
    if (auto error = ReadTable(*text, rootNodeName, elementName, map))
        pl::log::Error("{}/{}: {}; no house rows read", ResourcesManager::kDataFolder, documentName, *error);
}

std::optional<std::string> HouseDataManager::ReadTable(std::string_view text, const std::string& rootNodeName,
                                                       const std::string& elementName,
                                                       std::map<int, HouseData>& map) {
    const XmlTable table(text, rootNodeName);
    if (!table.ok()) return At(table.problemLine(), table.problem());
    const pugi::xml_node root = table.root();
    // Read into a copy so that a bad element leaves the map untouched.
    std::map<int, HouseData> read = map;
    for (const pugi::xml_node row : root.children()) {
        // Comments and text between the elements are children too, so the node type is tested
        // before the name.
        if (row.type() != pugi::node_element || elementName != row.name()) continue;
        const int line = table.Line(row);
        int kindId = 0;
        HouseStyleData style;
        for (const auto& [name, out] : std::array<std::pair<const char*, int*>, 4>{{
                 {"ID", &kindId}, {"ID_Small", &style.id_small}, {"UnlockType", &style.unlockType}, {"Price", &style.price}}})
            if (auto error = ReadInt(row, name, line, *out)) return error;
        auto kind = read.find(kindId);
        // Only the row that creates a kind has its KindsName and DefaultSelectID read; on later
        // rows of the same ID the two attributes are ignored, even when they differ.
        if (kind == read.end()) {
            HouseData data;
            data.id = kindId;
            const pugi::xml_attribute nameAttr = row.attribute("KindsName");
            if (!nameAttr) return At(line, "attribute 'KindsName' is missing on the first row of kind " +
                                               std::to_string(kindId));
            data.kindsName = nameAttr.value();
            if (auto error = ReadInt(row, "DefaultSelectID", line, data.defaultSelectID)) return error;
            kind = read.emplace(kindId, std::move(data)).first;
        }
        kind->second.m_HouseStyleDataDic.emplace(style.id_small, style);  // a repeated style keeps the first
    }
    // Reached only when every row was good; each error above returns before the caller's map is
    // touched.
    map = std::move(read);
    return std::nullopt;
}

std::vector<std::string> HouseDataManager::CheckKinds(const std::map<int, HouseData>& map) {
    std::vector<std::string> problems;
    // The map runs in ascending id order, and the expected id restarts from the one found, so each
    // gap is reported once: ids 0, 2, 3 give a message for 2 but none for 3.
    int expectedKind = 0;
    for (const auto& [id, kind] : map) {
        const std::string who = "kind " + std::to_string(id) + " '" + kind.kindsName + "'";
        if (id != expectedKind)
            problems.push_back("kind ids must run from 0 without gaps: " + who + " comes where " +
                               std::to_string(expectedKind) + " belongs");
        expectedKind = id + 1;
        // With a limit of 10, id 9 passes and 10 is reported. A negative id is reported here as
        // well as by the gap check.
        if (id < 0 || id >= kIdLimit)
            problems.push_back(who + ": kind ids must stay below " + std::to_string(kIdLimit));
        if (kind.m_HouseStyleDataDic.empty()) problems.push_back(who + " has no style");
        int expectedStyle = 0;
        for (const auto& [styleId, style] : kind.m_HouseStyleDataDic) {
            if (styleId != expectedStyle)
                problems.push_back(who + ": style ids must run from 0 without gaps, found " + std::to_string(styleId) +
                                   " where " + std::to_string(expectedStyle) + " belongs");
            expectedStyle = styleId + 1;
            if (styleId < 0 || styleId >= kIdLimit)
                problems.push_back(who + ": style " + std::to_string(styleId) + ": style ids must stay below " +
                                   std::to_string(kIdLimit));
            if (style.price < 0) problems.push_back(who + ": style " + std::to_string(styleId) + " has a negative price");
        }
        // A default of -1 means no default, so there is no style to look for; 0 or more must name
        // an existing style.
        if (kind.HasDefault() && !kind.Style(kind.defaultSelectID))
            problems.push_back(who + ": DefaultSelectID " + std::to_string(kind.defaultSelectID) + " is not one of its styles");
    }
    return problems;
}

std::vector<std::string> HouseDataManager::Check() {
    const std::string file = std::string(ResourcesManager::kDataFolder) + "/" + kDocument + ".xml";
    std::optional<std::string> text = ResourcesManager::Instance().GetDataAsset(kDocument);
    if (!text) return {file + ": the house table is missing"};
    std::map<int, HouseData> map;
    if (auto error = ReadTable(*text, kRoot, kElement, map)) return {file + ":" + error->substr(5)};
    std::vector<std::string> problems;
    for (std::string& p : CheckKinds(map)) problems.push_back(file + ": " + p);
    return problems;
}

}  // namespace plumbline
