// The game binary played by `--autoplay` from a fresh player's progress, headless: the loop from
// level to level, the claw machine and bonus levels on the way, the coins paid, and retries.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

#include "platform/PreferenceStore.h"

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

// One claw machine visit: its prizes (coins, or "skin") and the balance after it.
struct ClawVisit {
    size_t afterLine = 0;  // index of the level line before it
    std::vector<std::string> prizes;
    int coins = 0;
    std::string next;
};

// A skin bought between levels (the spend policy).
struct Purchase {
    int skin = 0;
    int price = 0;
    int coins = 0;
    size_t afterLine = 0;  // result lines printed before it
};

struct RunResult {
    int exitCode = -1;
    std::vector<Line> lines;
    std::vector<ClawVisit> claws;
    std::vector<Purchase> purchases;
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
        static const std::regex kClaw(R"(^claw prizes=(\S+) coins=(-?\d+) next=(\S+)$)");
        static const std::regex kPurchase(R"(^skin=(\d+) price=(\d+) coins=(-?\d+)$)");
        char buf[512];
        while (std::fgets(buf, sizeof buf, out)) {
            std::string text(buf);
            while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
            std::smatch m;
            if (std::regex_match(text, m, kLine)) {
                run.lines.push_back({std::stoi(m[1]), m[2], m[3] == "1", m[4] == "won", std::stoi(m[5]), m[6]});
            } else if (std::regex_match(text, m, kClaw)) {
                ClawVisit v{run.lines.empty() ? 0 : run.lines.size() - 1, {}, std::stoi(m[2]), m[3]};
                std::stringstream list(m[1]);
                for (std::string p; std::getline(list, p, ',');)
                    if (p != "none") v.prizes.push_back(p);
                run.claws.push_back(v);
            } else if (text.rfind("claw ", 0) == 0) {
                ADD_FAILURE() << "malformed claw line: " << text;
            } else if (std::regex_match(text, m, kPurchase)) {
                run.purchases.push_back({std::stoi(m[1]), std::stoi(m[2]), std::stoi(m[3]), run.lines.size()});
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

    // The analytics report's advert lines of the run's event log, by kind, and its reward check.
    struct AdLine {
        int loads = 0, loadFailures = 0, shows = 0, showFailures = 0, completes = 0;
        double revenue = 0.0;
    };
    struct AdReport {
        std::map<std::string, AdLine> kinds;
        int rewardsPaid = -1, rewardedCompletes = -1;
        std::string text;
    };
    AdReport Analytics() {
        AdReport report;
        const std::string cmd = std::string(PLUMBLINE_BINARY_DIR) + "/plumbline analytics --data-dir '" +
                                (dir_ / "data").string() + "' 2>/dev/null";
        FILE* out = popen(cmd.c_str(), "r");
        if (!out) return report;
        static const std::regex kAds(
            R"(^ads kind=(\w+) loads=(\d+) load_failures=(\d+) shows=(\d+) show_failures=(\d+) completes=(\d+) revenue_usd=([\d.]+)$)");
        static const std::regex kRewards(R"(^rewards_paid=(\d+) rewarded_completes=(\d+)$)");
        char buf[512];
        while (std::fgets(buf, sizeof buf, out)) {
            std::string text(buf);
            report.text += text;
            while (!text.empty() && text.back() == '\n') text.pop_back();
            std::smatch m;
            if (std::regex_match(text, m, kAds))
                report.kinds[m[1]] = {std::stoi(m[2]), std::stoi(m[3]), std::stoi(m[4]), std::stoi(m[5]),
                                      std::stoi(m[6]), std::stod(m[7])};
            else if (std::regex_match(text, m, kRewards)) {
                report.rewardsPaid = std::stoi(m[1]);
                report.rewardedCompletes = std::stoi(m[2]);
            }
        }
        pclose(out);
        return report;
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
        // A claw machine visit after this line pays its prizes before the next level.
        for (const ClawVisit& v : run.claws)
            if (v.afterLine == i) {
                EXPECT_GT(v.prizes.size(), 1u) << "a watching player takes the two more plays";
                EXPECT_GT(v.coins, coins);
                coins = v.coins;
            }
    }
    EXPECT_EQ(run.claws.size(), clawAfter.size());
    std::vector<int> oneToFifteen;
    for (int n = 1; n <= 15; ++n) oneToFifteen.push_back(n);
    EXPECT_EQ(normalLevels, oneToFifteen);
    EXPECT_EQ(clawAfter, (std::vector<int>{5, 9, 13}));
    EXPECT_EQ(bonusAfter, (std::vector<int>{6, 10, 14}));
    EXPECT_EQ(bonusLevels, (std::vector<int>{1, 2, 3}));
}

TEST_F(AutoPlayTest, ARefusingPlayerIsPaidThePlainCoinsAndPlaysTheFreeBonusLevel) {
    // From level 4: levels 4 and 5, the claw machine (one play, then away), level 6, its bonus
    // level (free in the normal variant, so a player who takes no video plays it too), then
    // level 7.
    const RunResult run = Autoplay("--levels 4 --start-level 4 --autoplay-policy refuse");
    ASSERT_EQ(run.exitCode, 0) << run.Describe();
    ASSERT_FALSE(run.lines.empty()) << run.Describe();
    EXPECT_EQ(run.lines.front().level, 4);
    ASSERT_EQ(run.claws.size(), 1u) << run.Describe();
    int coins = kFirstRunCoins;
    int normal = 0, bonus = 0;
    for (size_t i = 0; i < run.lines.size(); ++i) {
        const Line& l = run.lines[i];
        SCOPED_TRACE(run.Describe());
        EXPECT_TRUE(l.won);
        (l.bonus ? bonus : normal) += 1;
        EXPECT_EQ(l.coins - coins, kLevelCoins) << "level " << l.level << (l.bonus ? " (bonus)" : "");
        coins = l.coins;
        for (const ClawVisit& v : run.claws) {
            if (v.afterLine != i) continue;
            // Exactly one common ball: no video, so no more plays and no special balls.
            EXPECT_EQ(l.next, kClawScene);
            ASSERT_EQ(v.prizes.size(), 1u);
            const int prize = std::stoi(v.prizes.front());
            EXPECT_TRUE(prize == 400 || prize == 600 || prize == 800) << prize;
            EXPECT_EQ(v.coins, coins + prize);
            ASSERT_LT(i + 1, run.lines.size());
            EXPECT_EQ(v.next, run.lines[i + 1].scene) << "back to the current level";
            coins = v.coins;
        }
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

// The phone's advert path over the simulated network, with half the loads unfilled and a fifth
// of the shows failing: the player waits for videos, sits through them, goes on without one
// when none comes, and every reward paid has its video watched to the end.
TEST_F(AutoPlayTest, OnThePhonePathWithFailingAdvertsSixLevelsAreWonAndEveryRewardHasItsVideo) {
    const RunResult run = Autoplay("--levels 6 --ads simulated --ad-fill 0.5 --ad-show-fail 0.2 --seed 7");
    ASSERT_EQ(run.exitCode, 0) << run.Describe();
    int won = 0;
    for (const Line& l : run.lines) won += !l.bonus && l.won;
    EXPECT_EQ(won, 6) << run.Describe();
    const AdReport report = Analytics();
    SCOPED_TRACE(report.text);
    for (const char* kind : {"rewarded", "interstitial"}) {
        ASSERT_TRUE(report.kinds.count(kind)) << kind;
        const AdLine& a = report.kinds.at(kind);
        EXPECT_GT(a.loadFailures, 0) << kind;
        EXPECT_GT(a.showFailures, 0) << kind;
        EXPECT_GT(a.completes, 0) << kind;
        EXPECT_GT(a.revenue, 0.0) << kind;
        EXPECT_LE(a.shows + a.showFailures, a.loads) << kind << ": only a loaded advert is shown";
    }
    EXPECT_GT(report.rewardsPaid, 0);
    EXPECT_EQ(report.rewardsPaid, report.rewardedCompletes);
}

TEST_F(AutoPlayTest, APlayerRefusingConsentPlaysOnWithoutCrossPromotion) {
    const RunResult run = Autoplay("--levels 2 --ads simulated --autoplay-consent no");
    ASSERT_EQ(run.exitCode, 0) << run.Describe();
    const AdReport report = Analytics();
    SCOPED_TRACE(report.text);
    ASSERT_TRUE(report.kinds.count("crosspromo"));
    EXPECT_EQ(report.kinds.at("crosspromo").shows, 0);
    EXPECT_GT(report.kinds.at("rewarded").completes, 0) << "adverts still play, without personalisation";
}

TEST_F(AutoPlayTest, ASpendingPlayerBuysTheCheapestAffordableSkinBetweenLevelsAndWearsIt) {
    const RunResult run = Autoplay("--levels 12 --autoplay-policy spend");
    ASSERT_EQ(run.exitCode, 0) << run.Describe();
    ASSERT_GE(run.purchases.size(), 2u) << run.Describe();
    SCOPED_TRACE(run.Describe());
    // Each purchase is paid, at the skin's price, from the coins of the line just before it (the
    // level's, or the claw machine's after a visit): skins are bought before the house takes its
    // share. The skins go from the cheapest up (the table's prices rise with the id).
    const std::map<int, int> price{{1, 500}, {2, 800}, {3, 1000}, {4, 1200}, {5, 1500}, {6, 1800}, {7, 2000}, {8, 2500}};
    int lastSkin = 0;
    for (const Purchase& p : run.purchases) {
        ASSERT_GE(p.afterLine, 1u) << "level 1 shows no skin button";
        int coins = run.lines[p.afterLine - 1].coins;
        for (const ClawVisit& v : run.claws)
            if (v.afterLine == p.afterLine - 1) coins = v.coins;
        EXPECT_EQ(p.price, price.at(p.skin)) << "skin " << p.skin;
        EXPECT_EQ(p.coins, coins - p.price) << "skin " << p.skin;
        EXPECT_GT(p.skin, lastSkin);
        lastSkin = p.skin;
    }
    for (const Line& l : run.lines) EXPECT_TRUE(l.won) << "level " << l.level;
    // What was bought is stored: owned, and the last one worn.
    pl::PreferenceStore store;
    ASSERT_TRUE(store.Open(dir_ / "data"));
    const std::string owned = store.GetString("Cloth_LockInfoID");
    for (const Purchase& p : run.purchases) EXPECT_EQ(owned.substr(static_cast<size_t>(p.skin) * 2, 1), "1") << owned;
    EXPECT_EQ(owned.substr(0, 1), "1") << "skin 0 stays owned";
    EXPECT_EQ(store.GetString("Skin_SelectedID").substr(0, 2), std::to_string(run.purchases.back().skin) + "/");
}

// A level scene that cannot be read ends the run at once with its problem, instead of leaving the
// bot waiting on the old scene until its stuck timer.
TEST_F(AutoPlayTest, ALevelSceneThatFailsToLoadEndsTheRunAtOnceWithItsProblem) {
    const fs::path assets = dir_ / "assets";
    fs::copy(PLUMBLINE_ASSET_DIR, assets, fs::copy_options::recursive);
    // Level 2 plays Scene_3.
    std::ofstream(assets / "Scenes" / "Scene_3.yaml", std::ios::trunc) << "objects:\n  - name: Broken\n    components: 7\n";
    const RunResult run = Autoplay("--levels 3 --assets '" + assets.string() + "'");
    EXPECT_EQ(run.exitCode, 1) << run.Describe();
    EXPECT_TRUE(run.lines.empty()) << "level 1's line waits for the next scene: " << run.Describe();
    EXPECT_NE(run.errors.find("autoplay: scene 'Scene_3' failed to load"), std::string::npos) << run.errors;
    EXPECT_NE(run.errors.find("Scene_3.yaml:3"), std::string::npos) << "names the file and line: " << run.errors;
    EXPECT_EQ(run.errors.find("stuck"), std::string::npos) << run.errors;
}

}  // namespace
