/*
 * Runs the table validator over the shipped assets, which must give no problems, and over a
 * scratch copy with eight deliberate faults. The copy is edited as text, the asset roots are
 * pointed at it, and the reported lines are compared as one list, so order and line numbers count
 * as well as wording.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "GameTestSupport.h"
#include "core/TableValidator.h"

namespace plumbline::test {
namespace {

namespace fs = std::filesystem;

// Binary mode keeps line endings as they are, so an edit can match text that includes a newline
// and the rest of the file is written back unchanged.
std::string Read(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::string Joined(const std::vector<std::string>& lines) {
    std::string out;
    for (const auto& l : lines) out += l + "\n";
    return out;
}

TEST(TableValidator, ShippedTablesHaveNoProblems) {
    pl::Resources::SetRoots({PLUMBLINE_ASSET_DIR});
    const auto problems = TableValidator::Check();
    EXPECT_TRUE(problems.empty()) << Joined(problems);
}

TEST(TableValidator, ReportsFileLineAndFieldOfEachProblem) {
    ScratchDir root;
    // Without the recursive option, fs::copy takes the files directly inside a directory and
    // leaves its subdirectories out.
    fs::copy(fs::path(PLUMBLINE_ASSET_DIR) / "Config", root.path() / "Config");
    fs::copy(fs::path(PLUMBLINE_ASSET_DIR) / "Scenes", root.path() / "Scenes");
    const fs::path config = root.path() / "Config";
    // Replaces the first match only. A failed ASSERT leaves just this lambda, so the test goes on
    // and the roots are still restored.
    auto edit = [&](const char* doc, const std::string& from, const std::string& to) {
        std::string text = Read(config / doc);
        const size_t at = text.find(from);
        ASSERT_NE(at, std::string::npos) << doc << " has no '" << from << "'";
        text.replace(at, from.size(), to);
        WriteFile(config / doc, text);
    };
    edit("LevelIDData.xml", R"(ID="3" Info="3")", R"(ID="3" Info="three")");
    edit("LevelIDData_New.xml", "  <LevelIDData ID=\"2\" Info=\"3\" />\n", "");
    // One fault can give several problems: 42 is missing from both ToolData.xml and
    // ToolData_zh.xml, so it is reported twice.
    edit("ToolIDData.xml", R"(ID="4" Info="4")", R"(ID="4" Info="42")");
    edit("BonusLevelData_zh.xml", "</BonusLevelDatas>", "</BonusLevelData>");
    edit("ToolData.xml", R"(<ToolData ID="2" Info="Wrench" />)", R"(<ToolData ID="2" />)");
    edit("LevelData.xml", R"(<LevelData ID="7")", R"(<LevelTitle ID="7")");
    edit("BonusLevelIDData.xml", R"(ID="2" Info="2")", R"(ID="2" Info="9")");
    fs::remove(config / "BonusLevelIDData_New.xml");

    pl::Resources::SetRoots({root.path().string()});
    const std::vector<std::string> problems = TableValidator::Check();
    // The roots are static state shared with other tests, so they go back before the comparison,
    // whatever its result.
    pl::Resources::SetRoots({PLUMBLINE_ASSET_DIR});
    const std::string dir = config.string();
    const std::vector<std::string> expected = {
        dir + "/LevelData.xml:10: row element 'LevelTitle' is not 'LevelData' and is skipped",
        dir + "/BonusLevelData_zh.xml:7: not valid XML: Start-end tags mismatch",
        dir + "/ToolData.xml:5: field 'Info': missing on row 2; read as empty text",
        dir + "/ToolData.xml:5: field 'Info': row 2 has no text",
        dir + "/LevelIDData.xml:6: field 'Info': row 3: 'three' is not a decimal number",
        // Both orders play title 7 somewhere, and its row was broken above.
        dir + "/LevelIDData.xml:10: field 'Info': row 7 names 7, which " + dir + "/LevelData.xml has no row for",
        dir + "/LevelIDData_New.xml:5: field 'ID': positions must run 1..15 without gaps; found 3 where 2 belongs",
        dir + "/LevelIDData_New.xml:10: field 'Info': row 8 names 7, which " + dir + "/LevelData.xml has no row for",
        dir + "/BonusLevelIDData.xml:5: field 'Info': row 2 opens scene 'Bonus_9', which does not exist",
        dir + "/BonusLevelIDData.xml:5: field 'Info': row 2 names 9, which " + dir + "/BonusLevelData.xml has no row for",
        "Config/BonusLevelIDData_New.xml: missing under the asset roots",
        dir + "/ToolIDData.xml:7: field 'Info': row 4 names 42, which " + dir + "/ToolData.xml has no row for",
        dir + "/ToolIDData.xml:7: field 'Info': row 4 names 42, which " + dir + "/ToolData_zh.xml has no row for",
    };
    EXPECT_EQ(problems, expected) << Joined(problems);
}

}  // namespace
}  // namespace plumbline::test
