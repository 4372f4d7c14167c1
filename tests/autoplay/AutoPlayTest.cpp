// The game binary played by `--autoplay` from a fresh player's progress, headless: the loop from
// level to level, the claw machine and bonus levels on the way, the coins paid, and retries.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

constexpr int kFirstRunCoins = 50;
constexpr int kLevelCoins = 500;
constexpr int kMinMulti = 2, kMaxMulti = 5;
constexpr const char* kClawScene = "Game_wwj";

struct Line {
    int level = 0;
    std::string scene;
    bool bonus = false;
    bool won = false;
    int coins = 0;
    std::string next;
};

struct RunResult {
    int exitCode = -1;
    std::vector<Line> lines;
    std::string errors;
    std::string Describe() const {
        std::string s;
        for (const Line& l : lines)
            s += "level=" + std::to_string(l.level) + " scene=" + l.scene + " bonus=" + (l.bonus ? "1" : "0") +
                 " result=" + (l.won ? "won" : "lost") + " coins=" + std::to_string(l.coins) + " next=" + l.next + "\n";
        return s + errors;
    }
};

class AutoPlayTest : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        dir_ = fs::temp_directory_path() / ("pl_autoplay_" + std::string(info->name()) + "_" + std::to_string(::getpid()));
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    RunResult Autoplay(const std::string& args) {
        const fs::path err = dir_ / "stderr.txt";
        const std::string cmd = std::string(PLUMBLINE_BINARY_DIR) + "/plumbline --headless --autoplay --data-dir '" +
                                (dir_ / "data").string() + "' " + args + " 2>'" + err.string() + "'";
        RunResult run;
        FILE* out = popen(cmd.c_str(), "r");
        if (!out) return run;
        static const std::regex kLine(
            R"(^level=(\d+) scene=(\S+) bonus=([01]) result=(won|lost) coins=(-?\d+) next=(\S+)$)");
        char buf[512];
        while (std::fgets(buf, sizeof buf, out)) {
            std::string text(buf);
            while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
            std::smatch m;
            if (std::regex_match(text, m, kLine)) {
                run.lines.push_back({std::stoi(m[1]), m[2], m[3] == "1", m[4] == "won", std::stoi(m[5]), m[6]});
            } else if (text.rfind("level=", 0) == 0) {
                ADD_FAILURE() << "malformed result line: " << text;
            }
        }
        const int status = pclose(out);
        run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        std::ifstream e(err);
        std::stringstream ss;
        for (std::string l; std::getline(e, l);)
            if (l.rfind("[info]", 0) != 0) ss << l << "\n";
        run.errors = ss.str();
        return run;
    }

    fs::path dir_;
};

TEST_F(AutoPlayTest, AWatchingPlayerVisitsTheClawMachineAndBonusLevelsOnSchedule) {
    const RunResult run = Autoplay("--levels 15");
    ASSERT_EQ(run.exitCode, 0) << run.Describe();

    std::vector<int> normalLevels, clawAfter, bonusAfter, bonusLevels;
    int coins = kFirstRunCoins;
    for (size_t i = 0; i < run.lines.size(); ++i) {
        const Line& l = run.lines[i];
        SCOPED_TRACE(run.Describe());
        ASSERT_TRUE(l.won) << "line " << i << " lost";
        if (l.bonus) {
            bonusLevels.push_back(l.level);
            // Played in the scene the level before it opened; a bonus pays and leads back to
            // a level scene.
            ASSERT_GT(i, 0u);
            EXPECT_EQ(l.scene, run.lines[i - 1].next);
            EXPECT_GT(l.coins, coins);
            EXPECT_EQ(l.next.rfind("Scene_", 0), 0u) << l.next;
        } else {
            normalLevels.push_back(l.level);
            // Every multiplied payout is the level's coins times 2 to 5.
            const int paid = l.coins - coins;
            EXPECT_EQ(paid % kLevelCoins, 0) << "level " << l.level << " paid " << paid;
            EXPECT_GE(paid / kLevelCoins, kMinMulti) << "level " << l.level;
            EXPECT_LE(paid / kLevelCoins, kMaxMulti) << "level " << l.level;
            if (l.next == kClawScene) clawAfter.push_back(l.level);
            if (l.next.rfind("Bonus_", 0) == 0) bonusAfter.push_back(l.level);
        }
        coins = l.coins;
    }
    std::vector<int> oneToFifteen;
    for (int n = 1; n <= 15; ++n) oneToFifteen.push_back(n);
    EXPECT_EQ(normalLevels, oneToFifteen);
    EXPECT_EQ(clawAfter, (std::vector<int>{5, 9, 13}));
    EXPECT_EQ(bonusAfter, (std::vector<int>{6, 10, 14}));
    EXPECT_EQ(bonusLevels, (std::vector<int>{1, 2, 3}));
}

TEST_F(AutoPlayTest, ARefusingPlayerIsPaidThePlainCoinsAndPlaysTheFreeBonusLevel) {
    // From level 4: levels 4 and 5, the claw machine, level 6, its bonus level (free in the
    // normal variant, so a player who takes no video plays it too), then level 7.
    const RunResult run = Autoplay("--levels 4 --start-level 4 --autoplay-policy refuse");
    ASSERT_EQ(run.exitCode, 0) << run.Describe();
    ASSERT_FALSE(run.lines.empty()) << run.Describe();
    EXPECT_EQ(run.lines.front().level, 4);
    int coins = kFirstRunCoins;
    int normal = 0, bonus = 0;
    for (const Line& l : run.lines) {
        SCOPED_TRACE(run.Describe());
        EXPECT_TRUE(l.won);
        (l.bonus ? bonus : normal) += 1;
        EXPECT_EQ(l.coins - coins, kLevelCoins) << "level " << l.level << (l.bonus ? " (bonus)" : "");
        coins = l.coins;
    }
    EXPECT_EQ(normal, 4);
    EXPECT_EQ(bonus, 1);
}

TEST_F(AutoPlayTest, ALostLevelIsRetriedInItsOwnSceneWithoutPay) {
    const RunResult run = Autoplay("--levels 2 --autoplay-lose-first");
    ASSERT_EQ(run.exitCode, 0) << run.Describe();
    ASSERT_EQ(run.lines.size(), 4u) << run.Describe();
    for (size_t i = 0; i < run.lines.size(); i += 2) {
        const Line& lost = run.lines[i];
        const Line& won = run.lines[i + 1];
        SCOPED_TRACE(run.Describe());
        EXPECT_FALSE(lost.won);
        EXPECT_EQ(lost.next, lost.scene);
        EXPECT_EQ(won.level, lost.level);
        EXPECT_EQ(won.scene, lost.scene);
        EXPECT_TRUE(won.won);
        EXPECT_EQ(lost.coins, i == 0 ? kFirstRunCoins : run.lines[i - 1].coins);
    }
}

}  // namespace
