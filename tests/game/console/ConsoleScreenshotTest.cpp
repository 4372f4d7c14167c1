// Renders a real frame through the game binary: the console's own camera must draw the console
// into the bottom band of the screen, over the main view and without clearing it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "GameTestSupport.h"
#include "render/Image.h"

namespace plumbline::test {
namespace {

namespace fs = std::filesystem;

constexpr int kWidth = 540, kHeight = 960;
// The console camera's viewport height as a share of the screen (its template's rect).
constexpr float kConsoleBand = 0.32f;

// The main camera sees plain blue; nothing else in the scene is on its layers.
constexpr const char* kScene = R"(
objects:
  - name: Main Camera
    tag: MainCamera
    position: [0, 1, -10]
    components:
      - Camera: {clearFlags: SolidColor, backgroundColor: "#0000ffff", cullingMask: [Default]}
  - name: Sun
    rotation: [50, -30, 0]
    components: [{Light: {}}]
  - template: Console/OptionFloor
)";

bool IsBackground(const uint8_t* p) { return p[0] < 8 && p[1] < 8 && p[2] > 247; }

TEST(ConsoleScreenshot, ConsoleCameraDrawsTheConsoleOverTheBottomOfTheMainView) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display; run under xvfb-run";
    ScratchDir dir;
    const fs::path assets = dir.path() / "assets";
    fs::create_directories(assets);
    for (const char* sub : {"Settings", "Templates", "Config"})
        fs::create_directory_symlink(fs::path(PLUMBLINE_ASSET_DIR) / sub, assets / sub);
    WriteFile(assets / "Scenes" / "BuildList.yaml", "scenes: [ConsoleShot]\n");
    WriteFile(assets / "Scenes" / "ConsoleShot.yaml", kScene);
    const fs::path shot = dir.path() / "shot.png";
    const std::string cmd = std::string("\"") + PLUMBLINE_BINARY_DIR + "/plumbline\" --assets \"" + assets.string() +
                            "\" --data-dir \"" + (dir.path() / "data").string() + "\" --scene ConsoleShot" +
                            " --frames 3 --width " + std::to_string(kWidth) + " --height " + std::to_string(kHeight) +
                            " --screenshot \"" + shot.string() + "\" > \"" + (dir.path() / "log.txt").string() +
                            "\" 2>&1";
    const int rc = std::system(cmd.c_str());
    if (rc != 0 && !fs::exists(shot)) {
        std::ifstream in(dir.path() / "log.txt");
        const std::string log((std::istreambuf_iterator<char>(in)), {});
        if (log.find("GL") != std::string::npos || log.find("window") != std::string::npos)
            GTEST_SKIP() << "no GL window: " << log;
        FAIL() << "the game exited with " << rc << ":\n" << log;
    }
    std::string err;
    auto img = pl::Image::Load(shot, &err);
    ASSERT_TRUE(img) << err;
    // The display may shrink the window; the band is a share of whatever was drawn.
    const int width = img->width(), height = img->height();
    ASSERT_GT(width, 0);
    ASSERT_GT(height, 0);
    const fs::path kept = fs::path(PLUMBLINE_BINARY_DIR) / "test-output" / "console" / "console_band.png";
    fs::create_directories(kept.parent_path());
    fs::copy_file(shot, kept, fs::copy_options::overwrite_existing);
    // Rows are stored top first; the console band is the bottom kConsoleBand of the screen.
    const int bandTop = height - static_cast<int>(height * kConsoleBand);
    long drawnAbove = 0, drawnInBand = 0, backgroundInBand = 0, bandPixels = 0;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const bool bg = IsBackground(img->At(x, y));
            if (y < bandTop - 1) {
                drawnAbove += !bg;
            } else if (y > bandTop + 1) {
                ++bandPixels;
                drawnInBand += !bg;
                backgroundInBand += bg;
            }
        }
    }
    EXPECT_EQ(drawnAbove, 0) << "the console stays out of the main view above its band";
    EXPECT_GT(drawnInBand, bandPixels / 5) << "the console fills a good part of its band";
    EXPECT_GT(backgroundInBand, bandPixels / 50) << "the band is drawn over the main view, not cleared";
}

}  // namespace
}  // namespace plumbline::test
