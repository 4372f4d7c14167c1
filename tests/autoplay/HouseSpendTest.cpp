// `--autoplay-policy spend` spends the coins the levels pay on the house: the bot opens the
// home scene from the in-level panel, buys styles beyond the defaults, builds steps in the build
// scene and goes back to its levels, which it still wins one after another.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include <sys/wait.h>
#include <unistd.h>

#include "platform/PreferenceStore.h"

namespace {

namespace fs = std::filesystem;

TEST(HouseSpendTest, ASpendingPlayerDecoratesAndBuildsBetweenLevels) {
    // This process's own: another build's suite may run the same test at once.
    const fs::path dir = fs::temp_directory_path() / ("pl_autoplay_house_spend_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    const std::string cmd = std::string(PLUMBLINE_BINARY_DIR) + "/plumbline --headless --autoplay --levels 16 " +
                            "--autoplay-policy spend --data-dir '" + (dir / "data").string() + "' > '" +
                            (dir / "out.txt").string() + "' 2>&1";
    const int status = std::system(cmd.c_str());
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_EQ(WEXITSTATUS(status), 0) << "see " << (dir / "out.txt");

    pl::PreferenceStore store;
    ASSERT_TRUE(store.Open(dir / "data")) << store.Error();
    // Skins are bought first; the house gets the rest. The walls' and the character's second styles
    // cost 300 and 500 coins; neither is a default.
    EXPECT_EQ(store.GetInt("HouseLock 01", 0), 1);
    EXPECT_EQ(store.GetInt("HouseLock 11", 0), 1);
    EXPECT_GE(store.GetInt("LevelUpgrade", 0), 1) << "at least one build step";
    // The level number moved on by the sixteen won levels: the shopping took none of them.
    const std::string main = store.GetString("GameMainData_Kelvarn", "");
    EXPECT_EQ(main.substr(0, main.find('/')), "17") << main;
    fs::remove_all(dir);
}

}  // namespace
