/*
 * Cross-checks the XML tables against each other and against the scene assets, collecting messages
 * instead of stopping at the first problem. Check makes two passes: the first loads the title
 * tables in both languages and keeps them, the second loads the order tables and compares their
 * rows with the kept titles. Load turns one document into a Loaded, whose ok flag decides whether
 * others may be compared with it. The steps append to one shared list, so messages come out in the
 * order of the checks.
 */
#include "core/TableValidator.h"

#include <map>
#include <optional>
#include <set>

#include "core/LevelDataManager.h"
#include "core/ResourcesManager.h"
#include "scene/DataError.h"
#include "scene/Resources.h"

namespace plumbline {

namespace {

constexpr int kFirstPosition = 1;
constexpr const char* kScenesFolder = "Scenes/";
constexpr const char* kLevelScenePrefix = "Scene_";
constexpr const char* kBonusScenePrefix = "Bonus_";

// The scene an order table's numbers open, or nullptr for the tool order.
const char* ScenePrefix(int orderKind) {
    if (orderKind == LevelDataManager::kLevelOrder) return kLevelScenePrefix;
    if (orderKind == LevelDataManager::kBonusOrder) return kBonusScenePrefix;
    return nullptr;
}

// One table document after loading: its rows by ID and the line each was read from. A missing file
// leaves ok false.
struct Loaded {
    std::string path;
    std::map<int, LevelData> rows;
    std::map<int, int> lines;
    bool ok = false;

    // Gives 0 for an ID without a recorded line.
    int LineOf(int id) const {
        auto it = lines.find(id);
        return it == lines.end() ? 0 : it->second;
    }
};

Loaded Load(const LevelDataManager::TableInfo& table, const std::string& document, std::vector<std::string>& out) {
    Loaded doc;
    const std::string name = std::string(ResourcesManager::kDataFolder) + "/" + document;
    const auto path = pl::Resources::FindFile(name, {".xml"});
    if (!path) {
        out.push_back(name + ".xml: missing under the asset roots");
        return doc;
    }
    doc.path = *path;
    std::vector<LevelDataManager::Issue> issues;
    LevelDataManager::ReadTable(pl::Resources::LoadText(name).value_or(""), table.root, table.element, doc.rows,
                                issues, &doc.lines);
    for (const auto& i : issues) out.push_back(pl::DataError::Format(doc.path, i.line, i.field, i.what));
    // A document that could not be read at all is reported once, not again for every row
    // that points into it.
    doc.ok = !(doc.rows.empty() && !issues.empty());
    return doc;
}

void CheckTitles(const Loaded& doc, std::vector<std::string>& out) {
    for (const auto& [id, row] : doc.rows)
        if (row.LevelStr.empty())
            out.push_back(pl::DataError::Format(doc.path, doc.LineOf(id), "Info",
                                                "row " + std::to_string(id) + " has no text"));
}

void CheckOrder(const Loaded& order, const std::vector<const Loaded*>& titles, const char* scenePrefix,
                std::vector<std::string>& out) {
    int expected = kFirstPosition;
    // The map walks IDs in ascending order, so the order of rows in the document does not matter
    // here.
    for (const auto& [id, row] : order.rows) {
        if (id != expected)
            out.push_back(pl::DataError::Format(order.path, order.LineOf(id), "ID",
                                                "positions must run 1.." + std::to_string(order.rows.size()) +
                                                    " without gaps; found " + std::to_string(id) + " where " +
                                                    std::to_string(expected) + " belongs"));
        // Counting resumes from the ID found, so one gap gives one message: for 1, 2, 4, 5 only 4
        // is reported, where 3 belongs.
        expected = id + 1;
        const std::optional<int> number = row.Number();
        // The scene and title checks both need the number, so a row without one ends here.
        if (!number) {
            out.push_back(pl::DataError::Format(order.path, order.LineOf(id), "Info",
                                                "row " + std::to_string(id) + ": '" + row.LevelStr +
                                                    "' is not a decimal number"));
            continue;
        }
        if (scenePrefix) {
            // In the level order, number 12 is looked up as Scenes/Scene_12.yaml.
            const std::string scene = scenePrefix + std::to_string(*number);
            if (!pl::Resources::FindFile(kScenesFolder + scene, {".yaml"}))
                out.push_back(pl::DataError::Format(order.path, order.LineOf(id), "Info",
                                                    "row " + std::to_string(id) + " opens scene '" + scene +
                                                        "', which does not exist"));
        }
        for (const Loaded* t : titles)
            if (t->ok && !t->rows.count(*number))
                out.push_back(pl::DataError::Format(order.path, order.LineOf(id), "Info",
                                                    "row " + std::to_string(id) + " names " + std::to_string(*number) +
                                                        ", which " + t->path + " has no row for"));
    }
}

}  // namespace

std::vector<std::string> TableValidator::Check() {
    std::vector<std::string> out;
    constexpr int kVariants[] = {LevelDataManager::kPlainVariant, LevelDataManager::kNewVariant};
    // Filled completely before the second loop takes pointers into its vectors; growing one of
    // them after that would leave the pointers dangling.
    std::map<int, std::vector<Loaded>> titles;
    for (const auto& table : LevelDataManager::Tables()) {
        if (!table.titles) continue;
        for (bool chinese : {false, true}) {
            titles[table.kind].push_back(Load(table, LevelDataManager::DocumentName(table, chinese, LevelDataManager::kPlainVariant), out));
            CheckTitles(titles[table.kind].back(), out);
        }
    }
    for (const auto& table : LevelDataManager::Tables()) {
        if (table.titles) continue;
        std::vector<const Loaded*> named;
        for (const Loaded& t : titles[table.titleKind]) named.push_back(&t);
        for (int variant : kVariants) {
            // Order documents are loaded once per variant under the non-Chinese name, while the
            // title documents above vary by language only.
            const Loaded order = Load(table, LevelDataManager::DocumentName(table, false, variant), out);
            if (order.ok) CheckOrder(order, named, ScenePrefix(table.kind), out);
        }
    }
    return out;
}

}  // namespace plumbline
