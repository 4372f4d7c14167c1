// The game binary played by `--autoplay` in a window: the first level lost once and then won,
// with the panels' screenshots saved on the way, in English and in Chinese. The pictures are
// kept in build/test-output/autoplay/<language> to be looked at.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

constexpr int kWidth = 540, kHeight = 960;
constexpr float kMinShare = 0.9f;
// The panels the run photographs: before the start, balancing with the bar, the success view
// with the progress bar and the coin multiplier, the failure view.
const char* const kShots[] = {"Scene_1_start", "Scene_1_balance", "Scene_1_coins", "Scene_1_failed"};

std::string Read(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

uint32_t BigEndian(const std::string& s, size_t at) {
    uint32_t v = 0;
    for (size_t i = 0; i < 4; ++i) v = (v << 8) | static_cast<unsigned char>(s[at + i]);
    return v;
}

class AutoPlayScreenshotTest : public ::testing::TestWithParam<const char*> {};

TEST_P(AutoPlayScreenshotTest, ThePanelsOfALostAndAWonLevelArePhotographed) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display (run under xvfb-run)";
    const std::string lang = GetParam();
    const fs::path out = fs::path(PLUMBLINE_BINARY_DIR) / "test-output" / "autoplay" / lang;
    const fs::path data = fs::temp_directory_path() / ("pl_autoplay_shots_" + lang + "_" + std::to_string(::getpid()));
    fs::remove_all(out);
    fs::remove_all(data);
    const std::string cmd = std::string(PLUMBLINE_BINARY_DIR) + "/plumbline --fast --autoplay --levels 1" +
                            " --autoplay-lose-first --lang " + lang + " --width " + std::to_string(kWidth) +
                            " --height " + std::to_string(kHeight) + " --data-dir '" + data.string() +
                            "' --autoplay-shots '" + out.string() + "' >'" + (out.string() + ".log") + "' 2>&1";
    fs::create_directories(out.parent_path());
    const int status = std::system(cmd.c_str());
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << Read(out.string() + ".log");

    std::map<std::string, std::string> pictures;
    for (const char* shot : kShots) {
        SCOPED_TRACE(shot);
        const std::string png = Read(out / (std::string(shot) + ".png"));
        ASSERT_GT(png.size(), 24u) << "missing";
        EXPECT_EQ(png.substr(1, 3), "PNG");
        // The window's drawable: the size asked for unless the display is too small for it.
        EXPECT_LE(BigEndian(png, 16), static_cast<uint32_t>(kWidth));
        EXPECT_GE(BigEndian(png, 16), static_cast<uint32_t>(kWidth * kMinShare));
        EXPECT_LE(BigEndian(png, 20), static_cast<uint32_t>(kHeight));
        EXPECT_GE(BigEndian(png, 20), static_cast<uint32_t>(kHeight * kMinShare));
        for (const auto& [other, bytes] : pictures) EXPECT_NE(png, bytes) << "same picture as " << other;
        pictures[shot] = png;
    }
    fs::remove_all(data);
}

INSTANTIATE_TEST_SUITE_P(Languages, AutoPlayScreenshotTest, ::testing::Values("en", "zh"));

}  // namespace
