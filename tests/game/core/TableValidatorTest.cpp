#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>

#include "GameTestSupport.h"
#include "core/TableValidator.h"

namespace plumbline::test {
namespace {

namespace fs = std::filesystem;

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
    fs::copy(fs::path(PLUMBLINE_ASSET_DIR) / "Config", root.path() / "Config");
    const fs::path config = root.path() / "Config";
    auto edit = [&](const char* doc, const std::string& from, const std::string& to) {
        std::string text = Read(config / doc);
        const size_t at = text.find(from);
        ASSERT_NE(at, std::string::npos) << doc << " has no '" << from << "'";
        text.replace(at, from.size(), to);
        WriteFile(config / doc, text);
    };
    edit("LevelIDData.xml", R"(ID="3" Info="3")", R"(ID="3" Info="three")");
    edit("LevelIDData_New.xml", "  <LevelIDData ID=\"2\" Info=\"3\" />\n", "");
    edit("ToolIDData.xml", R"(ID="4" Info="4")", R"(ID="4" Info="42")");
    edit("BonusLevelData_zh.xml", "</BonusLevelDatas>", "</BonusLevelData>");
    edit("ToolData.xml", R"(<ToolData ID="2" Info="Wrench" />)", R"(<ToolData ID="2" />)");
    edit("LevelData.xml", R"(<LevelData ID="7")", R"(<LevelTitle ID="7")");
    fs::remove(config / "BonusLevelIDData_New.xml");

    pl::Resources::SetRoots({root.path().string()});
    const std::string report = Joined(TableValidator::Check());
    pl::Resources::SetRoots({PLUMBLINE_ASSET_DIR});
    const std::string dir = config.string();
    const std::vector<std::string> expected = {
        dir + "/LevelIDData.xml:6: field 'Info': row 3: 'three' is not a decimal number",
        dir + "/LevelIDData_New.xml:5: field 'ID': positions must run 1..15 without gaps; found 3 where 2 belongs",
        dir + "/ToolIDData.xml:7: field 'Info': row 4 names 42, which " + dir + "/ToolData.xml has no row for",
        dir + "/ToolData.xml:5: field 'Info': missing on row 2",
        dir + "/LevelData.xml:10: row element 'LevelTitle' is not 'LevelData' and is skipped",
        "Config/BonusLevelIDData_New.xml: missing",
    };
    for (const auto& line : expected) EXPECT_NE(report.find(line), std::string::npos) << line << "\nin\n" << report;
    EXPECT_TRUE(std::regex_search(report, std::regex("BonusLevelData_zh\\.xml:\\d+: not valid XML"))) << report;
}

}  // namespace
}  // namespace plumbline::test
