/*
 * Turns the skin XML document into a map of rows by id and answers look-ups from it. Look-ups go
 * to the map first and fall back to LoadLevelData, which passes the text through ReadTable to
 * ReadRows. ReadRows gathers rows and problems without judging them: ReadTable rejects the
 * document on the first problem, while Check lists them all. Check fills a map of its own, so
 * validating leaves the loaded rows alone.
 */
#include "meta/SkinDataManager.h"

#include <array>

#include "base/Log.h"
#include "core/ResourcesManager.h"
#include "core/XmlTable.h"
#include "scene/DataError.h"
#include "scene/Resources.h"

namespace plumbline {

namespace {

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
    // A hit costs no file read; a miss loads and then looks once more.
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
    // Only the first problem is passed on, since one is enough to refuse the document.
    if (!problems.empty()) return At(problems.front().line, problems.front().what);
    // emplace leaves ids already present alone, and std::map does not move its nodes, so row
    // pointers handed out earlier survive a second read.
    for (const auto& [id, data] : read) map.emplace(id, data);
    return std::nullopt;
}

std::vector<SkinDataManager::Problem> SkinDataManager::ReadRows(std::string_view text, const std::string& rootNodeName,
                                                                 const std::string& elementName,
                                                                 std::map<int, SkinData>& read) {
    std::vector<Problem> problems;
    const XmlTable table(text, rootNodeName);
    // A document that fails as a whole gives a single problem with no field name, and no row is
    // looked at.
    if (!table.ok()) return {{table.problemLine(), "", table.problem()}};
    for (const pugi::xml_node row : table.root().children()) {
        // Comments and text between the rows are nodes too and are passed over here.
        if (row.type() != pugi::node_element) continue;
        if (elementName != row.name()) continue;
        const int line = table.Line(row);
        SkinData data;
        // The pointers aim into this row's data, so the table has to be built anew for each row.
        const std::array<std::pair<const char*, int*>, 5> fields{{
            {"ID", &data.id},
            {"PrefabName", &data.lookNumber},
            {"SkinType", &data.skinType},
            {"LockType", &data.lockType},
            {"UnlockDiamondNum", &data.unlockDiamondNum},
        }};
        bool ok = true;
        for (const auto& [name, out] : fields) {
            // The loop goes on after a bad attribute, so a row with two bad ones yields two
            // problems, both with the row's line.
            if (auto error = XmlTable::ReadInt(row, name, *out)) {
                problems.push_back({line, name, *error});
                ok = false;
            }
        }
        if (ok) read.emplace(data.id, data);  // a repeated id keeps the first row
    }
    return problems;
}

std::vector<std::string> SkinDataManager::Check() {
    const std::string name = std::string(ResourcesManager::kDataFolder) + "/" + kDocument;
    const auto path = pl::Resources::FindFile(name, {".xml"});
    // Checked before reading, because the problem lines below need the path that was found.
    if (!path) return {name + ".xml: missing under the asset roots"};
    const std::optional<std::string> text = ResourcesManager::Instance().GetDataAsset(kDocument);
    std::map<int, SkinData> read;
    std::vector<std::string> out;
    for (const Problem& p : ReadRows(text.value_or(""), kRoot, kElement, read))
        out.push_back(pl::DataError::Format(*path, p.line, p.field, p.what));
    return out;
}

}  // namespace plumbline
