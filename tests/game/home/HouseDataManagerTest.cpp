// The house table's reader and its checks: the first element of a kind makes it, later ones
// only add styles, a bad element fails the whole read, and the checks keep the ids the stored
// keys need.
#include <gtest/gtest.h>

#include "GameTestSupport.h"
#include "home/HouseDataManager.h"

namespace plumbline::test {
namespace {

std::string Doc(const std::string& rows) { return "<HouseDatas>\n" + rows + "</HouseDatas>\n"; }

// Kind 0 appears four times with style ids 0, 1, 2 and 1 again, and the rows of kind 1 stand
// between them, so a kind's rows need not be adjacent.
TEST(HouseTableRead, TheFirstElementOfAKindNamesItAndLaterOnesOnlyAddStyles) {
    const std::string text = Doc(
        R"(<HouseData ID="0" KindsName="0_Wall" DefaultSelectID="1" ID_Small="0" UnlockType="1" Price="0"/>
<HouseData ID="1" KindsName="1_Role" DefaultSelectID="-1" ID_Small="0" UnlockType="2" Price="0"/>
<HouseData ID="0" KindsName="Other" DefaultSelectID="3" ID_Small="1" UnlockType="1" Price="300"/>
<HouseData ID="0" ID_Small="2" UnlockType="7" Price="5"/>
<Note ID="0"/>
<HouseData ID="0" ID_Small="1" UnlockType="2" Price="999"/>
)");
    std::map<int, HouseData> map;
    // An empty result means success; a failed read returns the error text instead.
    ASSERT_EQ(HouseDataManager::ReadTable(text, "HouseDatas", "HouseData", map), std::nullopt);
    // Elements with another name, such as the Note here, are passed over and are no error.
    ASSERT_EQ(map.size(), 2u);
    const HouseData& wall = map.at(0);
    EXPECT_EQ(wall.KindsName(), "0_Wall") << "a later element's name is not read";
    EXPECT_EQ(wall.DefaultSelectID(), 1);
    ASSERT_EQ(wall.StyleCount(), 3);
    EXPECT_EQ(wall.Style(1)->Price(), 300) << "a repeated style id keeps the first";
    EXPECT_EQ(wall.Style(1)->UnlockType(), 1);
    // The reader stores an unlock type of 7 as it stands; it does not check the value against a
    // range.
    EXPECT_EQ(wall.Style(2)->UnlockType(), 7);
    // A default of -1 means that the kind has none.
    EXPECT_FALSE(map.at(1).HasDefault());
}

TEST(HouseTableRead, ABadElementFailsTheWholeReadAndNamesItsLine) {
    // A valid row placed ahead of the faulty one, so that a reader that stored rows as it went
    // would leave kind 0 behind in the map.
    const std::string first = R"(<HouseData ID="0" KindsName="0_Wall" DefaultSelectID="0" ID_Small="0" UnlockType="1" Price="0"/>)";
    const struct {
        const char* name;
        std::string text;
        std::string expected;
    } cases[] = {
        {"missing price", Doc(first + "\n<HouseData ID=\"0\" ID_Small=\"1\" UnlockType=\"1\"/>\n"),
         "line 3: attribute 'Price' is missing"},
        {"kind without a name", Doc("<HouseData ID=\"2\" DefaultSelectID=\"0\" ID_Small=\"0\" UnlockType=\"1\" Price=\"0\"/>\n"),
         "line 2: attribute 'KindsName' is missing"},
        {"kind without a default", Doc("<HouseData ID=\"2\" KindsName=\"x\" ID_Small=\"0\" UnlockType=\"1\" Price=\"0\"/>\n"),
         "attribute 'DefaultSelectID' is missing"},
        {"not a number", Doc(first + "\n<HouseData ID=\"0\" ID_Small=\"one\" UnlockType=\"1\" Price=\"0\"/>\n"),
         "line 3: attribute 'ID_Small' = 'one' is not a decimal integer"},
        {"wrong root", "<Houses>" + first + "</Houses>", "the root element is 'Houses', expected 'HouseDatas'"},
        {"broken XML", "<HouseDatas>" + first, "not valid XML"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::map<int, HouseData> map;
        // Kind 5 occurs in none of the documents. It would vanish if a failed read cleared the
        // map, and gain company if one stored part of its rows.
        map[5].kindsName = "kept";
        const auto error = HouseDataManager::ReadTable(c.text, "HouseDatas", "HouseData", map);
        ASSERT_TRUE(error);
        // Looks for a part of the message, so the wording around it may change freely.
        EXPECT_NE(error->find(c.expected), std::string::npos) << *error;
        ASSERT_EQ(map.size(), 1u) << "nothing of a failed read is kept";
        EXPECT_EQ(map.at(5).kindsName, "kept");
    }
}

TEST(HouseTableCheck, KeepsIdsInARowAndBelowTenAndDefaultsAmongTheStyles) {
    // Builds a kind in memory, past the reader, so the checks can be given ids directly. For
    // example kind(0, 0, {0, 2}) is kind 0 with default 0 and a gap where style 1 would be.
    const auto kind = [](int id, int def, std::vector<int> styles) {
        HouseData k;
        k.id = id;
        k.kindsName = "k" + std::to_string(id);
        k.defaultSelectID = def;
        for (int s : styles) k.m_HouseStyleDataDic[s].id_small = s;
        return k;
    };
    const struct {
        const char* name;
        std::vector<HouseData> kinds;
        std::string expected;  // empty: no problem
    } cases[] = {
        {"good", {kind(0, 0, {0, 1}), kind(1, -1, {0})}, ""},
        {"kind gap", {kind(0, 0, {0}), kind(2, 0, {0})}, "kind ids must run from 0 without gaps"},
        {"style gap", {kind(0, 0, {0, 2})}, "style ids must run from 0 without gaps"},
        {"kind of ten", {kind(0, 0, {0}), kind(1, 0, {0}), kind(2, 0, {0}), kind(3, 0, {0}), kind(4, 0, {0}),
                         kind(5, 0, {0}), kind(6, 0, {0}), kind(7, 0, {0}), kind(8, 0, {0}), kind(9, 0, {0}),
                         kind(10, 0, {0})},
         "kind ids must stay below 10"},
        {"style of ten", {kind(0, 0, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10})}, "style ids must stay below 10"},
        {"default not a style", {kind(0, 3, {0, 1})}, "DefaultSelectID 3 is not one of its styles"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::map<int, HouseData> map;
        // The map sorts by id, so the order in which a case lists its kinds has no effect.
        for (const HouseData& k : c.kinds) map.emplace(k.id, k);
        const std::vector<std::string> problems = HouseDataManager::CheckKinds(map);
        if (c.expected.empty()) {
            // The streamed text is evaluated only when the expectation fails, so front() is not
            // called on an empty list.
            EXPECT_TRUE(problems.empty()) << problems.front();
            continue;
        }
        ASSERT_FALSE(problems.empty());
        // Only the first problem is compared. The two cases of ten run from 0 to 10 without a gap,
        // so the upper limit is the rule they break.
        EXPECT_NE(problems.front().find(c.expected), std::string::npos) << problems.front();
    }
}

class HouseTableTest : public GameTest {
protected:
    // Starts with no kinds loaded, so the first lookup in a test has to read the document.
    void SetUp() override {
        GameTest::SetUp();
        HouseDataManager::Instance().Reset();
    }
    // Kinds read from the test's own document must not stay in the singleton for later tests.
    void TearDown() override {
        HouseDataManager::Instance().Reset();
        GameTest::TearDown();
    }
    // May be called again within a test: the file is overwritten, while the kinds already loaded
    // stay in the manager.
    void UseTable(const std::string& rows) {
        WriteFile(dir.path() / "assets" / "Config" / "HouseData.xml", Doc(rows));
        pl::Resources::SetRoots({(dir.path() / "assets").string()});
    }
};

TEST_F(HouseTableTest, AMissingKindReadsTheDocumentAgainAndAddsOnlyWhatIsNew) {
    UseTable(R"(<HouseData ID="0" KindsName="0_Wall" DefaultSelectID="0" ID_Small="0" UnlockType="1" Price="0"/>
)");
    HouseDataManager& m = HouseDataManager::Instance();
    ASSERT_NE(m.GetData(HouseDataManager::kHouseKind, 0), nullptr);
    EXPECT_EQ(m.GetData(2, 0), nullptr) << "only kind 1 is the house table";
    // Kind 1 is not in the document yet, so the lookup finds nothing; that miss must not be
    // remembered, as the same lookup has to succeed below.
    EXPECT_EQ(m.GetHouseData(1), nullptr);
    UseTable(R"(<HouseData ID="0" KindsName="Renamed" DefaultSelectID="0" ID_Small="0" UnlockType="2" Price="7"/>
<HouseData ID="0" ID_Small="1" UnlockType="1" Price="300"/>
<HouseData ID="1" KindsName="1_Role" DefaultSelectID="0" ID_Small="0" UnlockType="1" Price="0"/>
)");
    // This lookup has to come first: kind 1 is missing, which triggers the new read, whereas kind
    // 0 is already loaded and would not cause one.
    ASSERT_NE(m.GetHouseData(1), nullptr);
    const HouseData* wall = m.GetHouseData(0);
    EXPECT_EQ(wall->KindsName(), "0_Wall") << "a loaded kind keeps its row";
    // The new document gives this style a price of 7, so 0 shows that the old row was kept.
    EXPECT_EQ(wall->Style(0)->Price(), 0) << "a loaded style is not replaced";
    ASSERT_NE(wall->Style(1), nullptr) << "a style added to the document joins its kind";
}

TEST_F(HouseTableTest, TheShippedTableValidatesAndAMissingOneIsReported) {
    // The real asset directory, so a mistake in the table that goes out with the game fails here.
    pl::Resources::SetRoots({PLUMBLINE_ASSET_DIR});
    const std::vector<std::string> problems = HouseDataManager::Check();
    EXPECT_TRUE(problems.empty()) << problems.front();
    pl::Resources::SetRoots({(dir.path() / "none").string()});
    const std::vector<std::string> missing = HouseDataManager::Check();
    // A table that cannot be found gives exactly one problem, with no further complaints about the
    // kinds it lacks.
    ASSERT_EQ(missing.size(), 1u);
    EXPECT_NE(missing.front().find("Config/HouseData.xml"), std::string::npos) << missing.front();
}

}  // namespace
}  // namespace plumbline::test
