// The whole game played by `--autoplay` headless on each window shape a player may have, with
// `--check-layout` auditing the UI at every press and once each scene settles: every button the
// player can reach lies on the screen and is at least 48 dp tall, no text overlaps another or runs
// off, and the bot's finger never has to press beyond the screen. Losing each level once, the
// spend policy and the simulated adverts take the run through the loading screen, the consent
// dialog, the in-level, result, failure, new-tool and reward panels, advert overlays, the skin,
// home and build scenes, a bonus level and the claw machine.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <sys/wait.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

struct Shape {
    const char* name;
    int width, height;
};

// Every scene the run must have laid out for the audit to cover the game.
const char* const kScenes[] = {"Start",  "Scene_1",   "Scene_2", "Scene_3",  "Scene_4", "Scene_5",
                               "Scene_6", "Scene_7",  "Bonus_2", "Game_1",   "Game_2",  "Game_build",
                               "Game_wwj"};

std::string Read(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class ScreenShapesTest : public ::testing::TestWithParam<Shape> {};

TEST_P(ScreenShapesTest, EveryPanelOfAWholeRunFitsTheScreen) {
    const Shape& s = GetParam();
    const fs::path data = fs::temp_directory_path() / ("pl_shapes_" + std::string(s.name) + "_" + std::to_string(::getpid()));
    const fs::path log = data.string() + ".log";
    fs::remove_all(data);
    const std::string cmd = std::string(PLUMBLINE_BINARY_DIR) +
                            "/plumbline --headless --autoplay --levels 8 --autoplay-lose-first --autoplay-policy spend"
                            " --ads simulated --seed 3 --check-layout --width " +
                            std::to_string(s.width) + " --height " + std::to_string(s.height) + " --data-dir '" +
                            data.string() + "' >'" + log.string() + "' 2>&1";
    const int status = std::system(cmd.c_str());
    const std::string out = Read(log);
    fs::remove_all(data);
    fs::remove(log);
    std::string problems;
    for (size_t at = out.find("layout: "); at != std::string::npos; at = out.find("layout: ", at + 1))
        problems += out.substr(at, out.find('\n', at) - at) + "\n";
    EXPECT_EQ(problems, "");
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << out.substr(out.size() > 4000 ? out.size() - 4000 : 0);
    for (const char* scene : kScenes) {
        const bool start = std::string(scene) == "Start";
        EXPECT_TRUE(start || out.find("loading scene '" + std::string(scene) + "'") != std::string::npos)
            << "the run never opened " << scene;
    }
}

INSTANTIATE_TEST_SUITE_P(Windows, ScreenShapesTest,
                         ::testing::Values(Shape{"9x16_540x960", 540, 960}, Shape{"9x19_5_540x1170", 540, 1170},
                                           Shape{"9x21_540x1260", 540, 1260}, Shape{"3x4_720x960", 720, 960},
                                           Shape{"landscape_960x540", 960, 540}),
                         [](const ::testing::TestParamInfo<Shape>& i) { return std::string(i.param.name); });

}  // namespace
