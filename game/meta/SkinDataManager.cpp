#include "meta/SkinDataManager.h"

#include <algorithm>
#include <array>
#include <pugixml.hpp>

#include "base/Log.h"
#include "core/RecordText.h"
#include "core/ResourcesManager.h"
#include "scene/DataError.h"
#include "scene/Resources.h"

namespace plumbline {

namespace {

int LineAt(std::string_view text, ptrdiff_t offset) {
    if (offset < 0) return 0;
    const auto end = text.begin() + std::min<ptrdiff_t>(offset, static_cast<ptrdiff_t>(text.size()));
    return 1 + static_cast<int>(std::count(text.begin(), end, '\n'));
}

std::string At(int line, const std::string& what) { return "line " + std::to_string(line) + ": " + what; }

}  // namespace

SkinDataManager& SkinDataManager::Instance() {
    static SkinDataManager instance;
    return instance;
}

const SkinData* SkinDataManager::GetData(int kind, int id) {
    if (kind != kSkinKind) return nullptr;
    return GetSkinData(id);
}

const SkinData* SkinDataManager::GetSkinData(int id) {
    if (auto it = m_SkinDataDic.find(id); it != m_SkinDataDic.end()) return &it->second;
    LoadLevelData(kDocument, kRoot, kElement, m_SkinDataDic);
    auto it = m_SkinDataDic.find(id);
    return it == m_SkinDataDic.end() ? nullptr : &it->second;
}

const std::map<int, SkinData>& SkinDataManager::AllSkinData() {
    if (m_SkinDataDic.empty()) LoadLevelData(kDocument, kRoot, kElement, m_SkinDataDic);
    return m_SkinDataDic;
}

void SkinDataManager::LoadLevelData(const std::string& documentName, const std::string& rootNodeName,
                                    const std::string& elementName, std::map<int, SkinData>& map) {
    std::optional<std::string> text = ResourcesManager::Instance().GetDataAsset(documentName);
    if (!text) return;
    if (auto error = ReadTable(*text, rootNodeName, elementName, map))
        pl::log::Error("{}/{}: {}; no skin rows read", ResourcesManager::kDataFolder, documentName, *error);
}

std::optional<std::string> SkinDataManager::ReadTable(std::string_view text, const std::string& rootNodeName,
                                                      const std::string& elementName, std::map<int, SkinData>& map) {
    // Rows are collected first so that a bad row leaves the map untouched.
    std::map<int, SkinData> read;
    const std::vector<Problem> problems = ReadRows(text, rootNodeName, elementName, read);
    if (!problems.empty()) return At(problems.front().line, problems.front().what);
    for (const auto& [id, data] : read) map.emplace(id, data);
    return std::nullopt;
}

std::vector<SkinDataManager::Problem> SkinDataManager::ReadRows(std::string_view text, const std::string& rootNodeName,
                                                                 const std::string& elementName,
                                                                 std::map<int, SkinData>& read) {
    std::vector<Problem> problems;
    pugi::xml_document doc;
    const pugi::xml_parse_result parsed = doc.load_buffer(text.data(), text.size());
    if (!parsed) return {{LineAt(text, parsed.offset), "", std::string("not valid XML: ") + parsed.description()}};
    const pugi::xml_node root = doc.child(rootNodeName.c_str());
    if (!root) {
        const pugi::xml_node found = doc.document_element();
        return {{LineAt(text, found.offset_debug()), "",
                 "the root element is '" + std::string(found.name()) + "', expected '" + rootNodeName + "'"}};
    }
    for (const pugi::xml_node row : root.children()) {
        if (row.type() != pugi::node_element) continue;
        if (elementName != row.name()) continue;
        const int line = LineAt(text, row.offset_debug());
        SkinData data;
        const std::array<std::pair<const char*, int*>, 5> fields{{
            {"ID", &data.id},
            {"PrefabName", &data.lookNumber},
            {"SkinType", &data.skinType},
            {"LockType", &data.lockType},
            {"UnlockDiamondNum", &data.unlockDiamondNum},
        }};
        bool ok = true;
        for (const auto& [name, out] : fields) {
            const pugi::xml_attribute attr = row.attribute(name);
            if (!attr) {
                problems.push_back({line, name, std::string("attribute '") + name + "' is missing"});
                ok = false;
                continue;
            }
            const std::optional<int> value = RecordText::ParseInt(attr.value());
            if (!value) {
                problems.push_back({line, name, std::string("attribute '") + name + "' = '" + attr.value() +
                                                    "' is not a decimal integer"});
                ok = false;
                continue;
            }
            *out = *value;
        }
        if (ok) read.emplace(data.id, data);  // a repeated id keeps the first row
    }
    return problems;
}

std::vector<std::string> SkinDataManager::Check() {
    const std::string name = std::string(ResourcesManager::kDataFolder) + "/" + kDocument;
    const auto path = pl::Resources::FindFile(name, {".xml"});
    if (!path) return {name + ".xml: missing under the asset roots"};
    const std::optional<std::string> text = ResourcesManager::Instance().GetDataAsset(kDocument);
    std::map<int, SkinData> read;
    std::vector<std::string> out;
    for (const Problem& p : ReadRows(text.value_or(""), kRoot, kElement, read))
        out.push_back(pl::DataError::Format(*path, p.line, p.field, p.what));
    return out;
}

}  // namespace plumbline
