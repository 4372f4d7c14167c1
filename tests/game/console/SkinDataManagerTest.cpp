#include <gtest/gtest.h>

#include <set>

#include "GameTestSupport.h"
#include "core/GameData.h"
#include "core/MyTool.h"
#include "meta/SkinDataManager.h"
#include "scene/Resources.h"

namespace plumbline::test {
namespace {

constexpr const char* kRow = R"(<SkinData ID="%d" PrefabName="%d" SkinType="0" LockType="0" UnlockDiamondNum="100"/>)";

std::string Row(int id, int look) {
    char buf[160];
    std::snprintf(buf, sizeof buf, kRow, id, look);
    return buf;
}

TEST(SkinTableRead, GoodRowsAreReadWithEveryAttribute) {
    const std::string text = R"(<?xml version="1.0"?>
<SkinDatas>
  <!-- a comment between rows -->
  <SkinData ID="0" PrefabName="0" SkinType="0" LockType="0" UnlockDiamondNum="0"/>
  <SkinData ID="1" PrefabName="7" SkinType="2" LockType="1" UnlockDiamondNum="1500"/>
  <Other ID="9"/>
  <SkinData ID="1" PrefabName="5" SkinType="0" LockType="0" UnlockDiamondNum="1"/>
</SkinDatas>)";
    std::map<int, SkinData> map;
    EXPECT_EQ(SkinDataManager::ReadTable(text, "SkinDatas", "SkinData", map), std::nullopt);
    ASSERT_EQ(map.size(), 2u) << "the foreign element is skipped";
    const SkinData& s = map.at(1);
    EXPECT_EQ(s.ID(), 1);
    EXPECT_EQ(s.LookNumber(), 7) << "the first row with an id wins";
    EXPECT_EQ(s.SkinType(), 2);
    EXPECT_EQ(s.LockType(), 1);
    EXPECT_EQ(s.UnlockDiamondNum(), 1500);
}

TEST(SkinTableRead, ABadRowFailsTheWholeReadAndNamesLineAndAttribute) {
    struct Case {
        const char* name;
        std::string text;
        std::string expected;  // a piece of the error
    };
    const std::string good = Row(0, 0);
    const Case cases[] = {
        {"missing attribute",
         "<SkinDatas>\n" + good + "\n<SkinData ID=\"1\" PrefabName=\"1\" SkinType=\"0\" LockType=\"0\"/>\n</SkinDatas>",
         "line 3: attribute 'UnlockDiamondNum' is missing"},
        {"not a number",
         "<SkinDatas>\n" + good + "\n<SkinData ID=\"1\" PrefabName=\"blue\" SkinType=\"0\" LockType=\"0\" "
                                  "UnlockDiamondNum=\"0\"/>\n</SkinDatas>",
         "line 3: attribute 'PrefabName' = 'blue' is not a decimal integer"},
        {"trailing text", "<SkinDatas>\n" + Row(0, 0).replace(Row(0, 0).find("100"), 3, "10x") + "</SkinDatas>",
         "'UnlockDiamondNum' = '10x'"},
        {"wrong root", "<Skins>\n" + good + "\n</Skins>", "the root element is 'Skins', expected 'SkinDatas'"},
        {"broken XML", "<SkinDatas>\n" + good + "\n<SkinData", "not valid XML"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::map<int, SkinData> map{{5, SkinData{5, 5, 0, 0, 0}}};
        const auto error = SkinDataManager::ReadTable(c.text, "SkinDatas", "SkinData", map);
        ASSERT_TRUE(error);
        EXPECT_NE(error->find(c.expected), std::string::npos) << *error;
        EXPECT_EQ(map.size(), 1u) << "nothing of a failed read is kept";
    }
}

class SkinTableTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        SkinDataManager::Instance().Reset();
    }
    void TearDown() override {
        SkinDataManager::Instance().Reset();
        GameTest::TearDown();
    }
    void UseTable(const std::string& rows) {
        WriteFile(dir.path() / "assets" / "Config" / "SkinData.xml", "<SkinDatas>\n" + rows + "</SkinDatas>\n");
        pl::Resources::SetRoots({(dir.path() / "assets").string()});
    }
};

TEST_F(SkinTableTest, AMissingIdReadsTheDocumentAgain) {
    UseTable(Row(0, 0) + "\n" + Row(1, 3) + "\n");
    SkinDataManager& m = SkinDataManager::Instance();
    ASSERT_NE(m.GetData(SkinDataManager::kSkinKind, 1), nullptr);
    EXPECT_EQ(m.GetData(SkinDataManager::kSkinKind, 1)->lookNumber, 3);
    EXPECT_EQ(m.GetData(2, 1), nullptr) << "only kind 1 is the skin table";
    EXPECT_EQ(m.GetSkinData(2), nullptr);
    // A row added to the document is found by the next look-up of its id; loaded rows stay.
    UseTable(Row(0, 0) + "\n" + Row(1, 6) + "\n" + Row(2, 4) + "\n");
    ASSERT_NE(m.GetSkinData(2), nullptr);
    EXPECT_EQ(m.GetSkinData(2)->lookNumber, 4);
    EXPECT_EQ(m.GetSkinData(1)->lookNumber, 3) << "rows already loaded are not replaced";
}

TEST_F(SkinTableTest, AMissingOrBrokenDocumentLogsAndYieldsNoRows) {
    for (bool present : {false, true}) {
        SCOPED_TRACE(present ? "broken document" : "missing document");
        SkinDataManager::Instance().Reset();
        if (present) {
            UseTable("<SkinData ID=\"0\"/>\n");
        } else {
            pl::Resources::SetRoots({(dir.path() / "empty").string()});
        }
        LogCapture log;
        EXPECT_EQ(SkinDataManager::Instance().GetSkinData(0), nullptr);
        EXPECT_TRUE(SkinDataManager::Instance().AllSkinData().empty());
        EXPECT_NE(log.Text().find("SkinData"), std::string::npos) << log.Text();
    }
}

// The shipped table: ids without gaps from 0, look 0 first, claw skins among them, and every
// look with its icon and, other than 0, backed by the full set of console templates.
TEST_F(SkinTableTest, TheShippedTableIsCompleteAndEveryLookHasItsModels) {
    const auto& rows = SkinDataManager::Instance().AllSkinData();
    ASSERT_GE(rows.size(), 9u);
    int expectedId = 0;
    int clawSkins = 0;
    std::set<int> looks;
    for (const auto& [id, row] : rows) {
        EXPECT_EQ(id, expectedId++) << "ids run from 0 without gaps";
        if (row.skinType == SkinData::kClawSkinType) ++clawSkins;
        looks.insert(row.lookNumber);
    }
    EXPECT_EQ(rows.at(0).lookNumber, SkinData::kBaseLook) << "a new player wears the console's own look";
    EXPECT_GE(clawSkins, 2);
    EXPECT_LT(clawSkins, static_cast<int>(rows.size())) << "some skins are coins only";
    EXPECT_GE(looks.size(), 7u);
    for (int look : looks) {
        const std::filesystem::path icon =
            std::filesystem::path(PLUMBLINE_ASSET_DIR) / "UI" / "Skin" / ("skinIndex_" + std::to_string(look) + ".svg");
        EXPECT_TRUE(std::filesystem::exists(icon)) << icon;
        if (look == SkinData::kBaseLook) continue;
        const std::string n = std::to_string(look);
        for (const std::string& name : {"GZT_" + n, "CZG_" + n + "_R", "CZG_" + n + "_Y", "CZG_" + n + "_B",
                                        "CZG_360_" + n, "Button_" + n}) {
            EXPECT_TRUE(pl::Resources::FindTemplate("Templates/Console/" + name)) << name;
        }
    }
}

// An ownership list stored by a build with fewer skins grows to the table's length with the
// new skins locked, so the claw machine can offer one of them.
TEST_F(SkinTableTest, AShorterStoredOwnershipListIsPaddedToTheTable) {
    store.SetString("Cloth_LockInfoID", "1/1/0");
    store.SetString("Skin_SelectedID", "1/0");
    Load("objects:\n  - name: GameData\n    components: [{GameData: {}}]\n", "Start");
    GameData* data = GameData::Instance();
    ASSERT_NE(data, nullptr);
    const int skins = static_cast<int>(SkinDataManager::Instance().AllSkinData().size());
    const std::vector<int>& list = data->AnalysisClothLockData(skins);
    ASSERT_EQ(static_cast<int>(list.size()), skins);
    EXPECT_EQ(list[0], 1);
    EXPECT_EQ(list[1], 1);
    for (int i = 2; i < skins; ++i) EXPECT_EQ(list[static_cast<size_t>(i)], 0) << "skin " << i;
    EXPECT_EQ(store.GetString("Cloth_LockInfoID"), "1/1/0") << "padding happens in memory only";
    // The first locked claw skin of the shipped table is offered.
    MyTool::Reset();
    const int offered = MyTool::GetRanSkinIndex();
    ASSERT_GE(offered, 2);
    EXPECT_EQ(SkinDataManager::Instance().GetSkinData(offered)->skinType, SkinData::kClawSkinType);
    for (int id = 2; id < offered; ++id)
        EXPECT_NE(SkinDataManager::Instance().GetSkinData(id)->skinType, SkinData::kClawSkinType);
}

}  // namespace
}  // namespace plumbline::test
