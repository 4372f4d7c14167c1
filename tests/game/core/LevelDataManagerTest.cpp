#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "GameTestSupport.h"
#include "core/LevelDataManager.h"
#include "core/PlayerConfigManager.h"
#include "core/ResourcesManager.h"

namespace plumbline::test {
namespace {

// Rows as (ID, Info).
using Rows = std::vector<std::pair<int, std::string>>;

std::string Table(const std::string& root, const std::string& element, const Rows& rows) {
    std::string xml = "<?xml version=\"1.0\"?>\n<" + root + ">\n";
    for (const auto& [id, info] : rows)
        xml += "  <" + element + " ID=\"" + std::to_string(id) + "\" Info=\"" + info + "\" />\n";
    return xml + "</" + root + ">\n";
}

class LevelDataManagerTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        pl::Resources::SetRoots({tables.path().string()});
    }
    void Write(const std::string& document, const std::string& xml) {
        WriteFile(tables.path() / "Config" / (document + ".xml"), xml);
    }
    // A start scene with the bridge and the variant holder; the A/B panel flag keeps the holder
    // from settling the variants by itself.
    PlayerConfigManager& StartScene(const std::string& lang, int levelVariant) {
        device = DeviceWithLang(lang);
        Load(R"(
objects:
  - name: GameBridge
    components:
      - GameBridge: {IsNeedOpenABTestPanel: true}
  - name: PlayerConfigManager
    components:
      - PlayerConfigManager: {}
)");
        PlayerConfigManager* config = PlayerConfigManager::Instance();
        EXPECT_NE(config, nullptr);
        config->SetSorderIndex(levelVariant, 0);
        return *config;
    }
    ScratchDir tables;
    LevelDataManager manager;
};

TEST_F(LevelDataManagerTest, LevelNumbersWrapOverTheOrderTable) {
    Rows rows;
    for (int p = 1; p <= 16; ++p) rows.emplace_back(p, std::to_string(100 + p));
    Write("LevelIDData", Table("LevelIDDatas", "LevelIDData", rows));
    const std::pair<int, int> levelToRow[] = {{1, 1}, {16, 16}, {17, 1}, {33, 1}, {18, 2}, {0, 16}};
    for (auto [level, row] : levelToRow) {
        SCOPED_TRACE(level);
        EXPECT_EQ(manager.LevelSceneNumber(level, 16), 100 + row);
    }
    EXPECT_EQ(manager.Count(LevelDataManager::kLevelOrder), 16);
}

TEST_F(LevelDataManagerTest, FirstRowWinsAndForeignRowsAreSkipped) {
    Write("LevelData", R"(<?xml version="1.0"?>
<LevelDatas>
  <!-- a note between rows -->
  <LevelData ID="3" Info="first" />
  <LevelData ID="3" Info="second" />
  <Other ID="4" Info="foreign" />
  loose text
  <LevelData ID="x" Info="unnumbered" />
  <LevelData ID="5" Info="five" />
</LevelDatas>
)");
    LogCapture log;
    const LevelData* three = manager.GetData(LevelDataManager::kLevelTitle, 3);
    ASSERT_NE(three, nullptr);
    EXPECT_EQ(three->LevelStr, "first");
    EXPECT_EQ(manager.GetData(LevelDataManager::kLevelTitle, 4), nullptr);
    ASSERT_NE(manager.GetData(LevelDataManager::kLevelTitle, 5), nullptr);
    EXPECT_EQ(manager.Count(LevelDataManager::kLevelTitle), 2);
    EXPECT_NE(log.Text().find("Config/LevelData.xml:8: field 'ID': 'x' is not a decimal integer"), std::string::npos)
        << log.Text();
    EXPECT_EQ(log.Text().find("second"), std::string::npos) << "a repeated ID is ignored without a log line";
}

TEST_F(LevelDataManagerTest, DocumentsAreChosenByLanguageAndVariant) {
    // Each document's row 1 names the document it came from.
    for (const auto& table : LevelDataManager::Tables())
        for (const char* suffix : {"", "_zh", "_New"})
            Write(table.document + std::string(suffix),
                  Table(table.root, table.element, {{1, table.document + std::string(suffix)}}));
    struct Case {
        const char* lang;
        int variant;
        std::vector<std::string> documents;  // kinds 1..6
    };
    const Case cases[] = {
        {"en_GB.UTF-8", 0,
         {"LevelData", "LevelIDData", "BonusLevelData", "BonusLevelIDData", "ToolData", "ToolIDData"}},
        {"en_GB.UTF-8", 1,
         {"LevelData", "LevelIDData_New", "BonusLevelData", "BonusLevelIDData_New", "ToolData", "ToolIDData_New"}},
        {"zh_CN.UTF-8", 0,
         {"LevelData_zh", "LevelIDData", "BonusLevelData_zh", "BonusLevelIDData", "ToolData_zh", "ToolIDData"}},
        {"zh_TW.UTF-8", 1,
         {"LevelData_zh", "LevelIDData_New", "BonusLevelData_zh", "BonusLevelIDData_New", "ToolData_zh",
          "ToolIDData_New"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.lang) + " variant " + std::to_string(c.variant));
        StartScene(c.lang, c.variant);
        LevelDataManager fresh;
        for (int kind = 1; kind <= 6; ++kind) {
            const LevelData* row = fresh.GetData(kind, 1);
            ASSERT_NE(row, nullptr) << "kind " << kind;
            EXPECT_EQ(row->LevelStr, c.documents[static_cast<size_t>(kind - 1)]) << "kind " << kind;
        }
        world.Clear();
    }
}

TEST_F(LevelDataManagerTest, ATableKeepsItsRowsAndAMissAddsOnlyMissingOnes) {
    Write("LevelIDData", Table("LevelIDDatas", "LevelIDData", {{1, "1"}, {2, "2"}}));
    Write("LevelIDData_New", Table("LevelIDDatas", "LevelIDData", {{1, "5"}, {2, "4"}, {3, "3"}}));
    PlayerConfigManager& config = StartScene("en_US.UTF-8", 0);
    ASSERT_NE(manager.GetIDData(1), nullptr);
    config.SetSorderIndex(1, 0);
    EXPECT_EQ(manager.GetIDData(1)->LevelStr, "1") << "a loaded row keeps the variant it was loaded with";
    // A miss reads the document of the variant now in force, adding rows the map lacks.
    ASSERT_NE(manager.GetIDData(3), nullptr);
    EXPECT_EQ(manager.GetIDData(3)->LevelStr, "3");
    EXPECT_EQ(manager.GetIDData(2)->LevelStr, "2");
    EXPECT_EQ(manager.GetIDData(9), nullptr);
}

TEST_F(LevelDataManagerTest, MissingDocumentOrKindGivesNothing) {
    LogCapture log;
    EXPECT_EQ(manager.GetToolData(1), nullptr);
    EXPECT_NE(log.Text().find("加载资源没成功，请检查路径：Config/ToolData"), std::string::npos) << log.Text();
    EXPECT_EQ(manager.GetData(0, 1), nullptr);
    EXPECT_EQ(manager.GetData(7, 1), nullptr);
    Write("ToolData", "<ToolDatas></ToolDatas>");
    EXPECT_EQ(manager.GetToolData(1), nullptr);
    Write("ToolData", "<Wrong><ToolData ID=\"1\" Info=\"Hammer\" /></Wrong>");
    EXPECT_EQ(manager.GetToolData(1), nullptr) << "rows under another root are not the table's";
}

// An order lookup that finds no number says why with the document, its line and the row, in the
// words of the table check, so the player and the log can be told what to mend.
TEST_F(LevelDataManagerTest, AnOrderLookupWithoutANumberNamesTheDocumentAndRow) {
    struct Case {
        const char* name;
        const char* xml;  // nullptr: no document
        int level;
        const char* problem;
    };
    const Case cases[] = {
        {"not a number", "<LevelIDDatas>\n  <LevelIDData ID=\"1\" Info=\"4\" />\n  <LevelIDData ID=\"2\" Info=\"x4\" />\n</LevelIDDatas>\n",
         2, "Config/LevelIDData.xml:3: field 'Info': row 2: 'x4' is not a decimal number"},
        {"a gap", "<LevelIDDatas>\n  <LevelIDData ID=\"1\" Info=\"4\" />\n  <LevelIDData ID=\"3\" Info=\"5\" />\n</LevelIDDatas>\n",
         2, "Config/LevelIDData.xml: field 'ID': no row 2; positions must run 1..2 without gaps"},
        {"a row skipped", "<LevelIDDatas>\n  <LevelIDData ID=\"1\" Info=\"4\" />\n  <LevelIDData ID=\"two\" Info=\"5\" />\n</LevelIDDatas>\n",
         2, "Config/LevelIDData.xml:3: field 'ID': 'two' is not a decimal integer; row skipped; no row 2"},
        {"not XML", "<LevelIDDatas>\n  <LevelIDData ID=\"1\" Info=\"4\"\n", 1,
         "Config/LevelIDData.xml:2: not valid XML: Error parsing start element tag; no row 1"},
        {"no document", nullptr, 1, "Config/LevelIDData.xml: missing, so it has no row 1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove(tables.path() / "Config" / "LevelIDData.xml");
        if (c.xml) Write("LevelIDData", c.xml);
        LevelDataManager fresh;
        std::string problem;
        EXPECT_EQ(fresh.LevelSceneNumber(c.level, 2, &problem), std::nullopt);
        EXPECT_EQ(problem, c.problem);
    }
    Write("LevelIDData", Table("LevelIDDatas", "LevelIDData", {{1, "4"}}));
    LevelDataManager good;
    std::string problem = "untouched";
    EXPECT_EQ(good.LevelSceneNumber(1, 1, &problem), 4);
    EXPECT_EQ(problem, "untouched") << "a number found leaves the problem alone";
}

TEST_F(LevelDataManagerTest, ShippedTablesMapEveryPositionOntoAnExistingScene) {
    pl::Resources::SetRoots({PLUMBLINE_ASSET_DIR});
    for (const char* lang : {"en_US.UTF-8", "zh_CN.UTF-8"}) {
        for (int variant : {0, 1}) {
            SCOPED_TRACE(std::string(lang) + " variant " + std::to_string(variant));
            StartScene(lang, variant);
            LevelDataManager shipped;
            for (int level = 1; level <= 16; ++level) {
                const auto scene = shipped.LevelSceneNumber(level, 16);
                ASSERT_TRUE(scene) << "level " << level;
                EXPECT_TRUE(pl::Resources::FindFile("Scenes/Scene_" + std::to_string(*scene), {".yaml"}))
                    << "level " << level << " names Scene_" << *scene;
                ASSERT_NE(shipped.GetLevelData(*scene), nullptr);
            }
            for (int bonus = 1; bonus <= 5; ++bonus) {
                const auto scene = shipped.BonusSceneNumber(bonus, 5);
                ASSERT_TRUE(scene);
                EXPECT_TRUE(pl::Resources::FindFile("Scenes/Bonus_" + std::to_string(*scene), {".yaml"}));
                ASSERT_NE(shipped.GetLevelData_Bonus(*scene), nullptr);
            }
            EXPECT_EQ(shipped.Count(LevelDataManager::kLevelOrder), 16);
            EXPECT_EQ(shipped.Count(LevelDataManager::kBonusOrder), 5);
            ASSERT_NE(shipped.GetToolIDData(1), nullptr);
            const int tools = shipped.Count(LevelDataManager::kToolOrder);
            EXPECT_GE(tools, 8);
            for (int position = 1; position <= tools; ++position) {
                const auto tool = shipped.ToolNumber(position, tools);
                ASSERT_TRUE(tool);
                const LevelData* name = shipped.GetToolData(*tool);
                ASSERT_NE(name, nullptr) << "tool " << *tool;
                EXPECT_FALSE(name->LevelStr.empty());
            }
            world.Clear();
        }
    }
}

TEST_F(LevelDataManagerTest, ResourcesByFolderLogTheirPathWhenMissing) {
    WriteFile(tables.path() / "Templates/common/Coin.yaml", "name: Coin\n");
    WriteFile(tables.path() / "Templates/Option.yaml", "name: Option\n");
    const ResourcesManager& resources = ResourcesManager::Instance();
    EXPECT_EQ(resources.GetCommonTemplate("Coin")->name, "Templates/common/Coin");
    EXPECT_EQ(resources.GetTemplate("Option")->name, "Templates/Option");
    LogCapture log;
    EXPECT_FALSE(resources.GetTemplate("Coin")) << "shared templates are not in the template folder";
    EXPECT_FALSE(resources.LoadDataAsset("Config", "SkinData"));
    EXPECT_NE(log.Text().find("资源加载错误：Templates/Coin"), std::string::npos) << log.Text();
    EXPECT_NE(log.Text().find("加载资源没成功，请检查路径：Config/SkinData"), std::string::npos) << log.Text();
}

}  // namespace
}  // namespace plumbline::test
