#include "meta/SkinDataManager.h"

#include <algorithm>
#include <array>
#include <pugixml.hpp>

#include "base/Log.h"
#include "core/RecordText.h"
#include "core/ResourcesManager.h"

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
    pugi::xml_document doc;
    const pugi::xml_parse_result parsed = doc.load_buffer(text.data(), text.size());
    if (!parsed) return At(LineAt(text, parsed.offset), std::string("not valid XML: ") + parsed.description());
    const pugi::xml_node root = doc.child(rootNodeName.c_str());
    if (!root) {
        const pugi::xml_node found = doc.document_element();
        return At(LineAt(text, found.offset_debug()),
                  "the root element is '" + std::string(found.name()) + "', expected '" + rootNodeName + "'");
    }
    // Rows are collected first so that a bad row leaves the map untouched.
    std::map<int, SkinData> read;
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
        for (const auto& [name, out] : fields) {
            const pugi::xml_attribute attr = row.attribute(name);
            if (!attr) return At(line, std::string("attribute '") + name + "' is missing");
            const std::optional<int> value = RecordText::ParseInt(attr.value());
            if (!value)
                return At(line, std::string("attribute '") + name + "' = '" + attr.value() +
                                    "' is not a decimal integer");
            *out = *value;
        }
        read.emplace(data.id, data);  // a repeated id keeps the first row
    }
    for (const auto& [id, data] : read) map.emplace(id, data);
    return std::nullopt;
}

}  // namespace plumbline
