// The spending bot in a window photographs the skin scene with the locked skin it is about to buy
// on the console: in English on a 9:16 screen and in Chinese on a 9:19.5 one. The pictures are
// kept in build/test-output/skins/<language>_<height>.png to be looked at.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <tuple>

#include <sys/wait.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

constexpr int kWidth = 540;
constexpr float kMinShare = 0.9f;

std::string Read(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

uint32_t BigEndian(const std::string& s, size_t at) {
    uint32_t v = 0;
    for (size_t i = 0; i < 4; ++i) v = (v << 8) | static_cast<unsigned char>(s[at + i]);
    return v;
}

// Language and window height (960: 9:16, 1170: 9:19.5).
class SkinScreenshotTest : public ::testing::TestWithParam<std::tuple<const char*, int>> {};

TEST_P(SkinScreenshotTest, TheSkinSceneIsPhotographedWithALockedSkinPreviewed) {
    // A display of its own: windows opening on a shared one send pointer events to the others'.
    if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0) GTEST_SKIP() << "no xvfb-run";
    const auto [lang, height] = GetParam();
    const std::string name = std::string(lang) + "_" + std::to_string(height);
    const fs::path out = fs::path(PLUMBLINE_BINARY_DIR) / "test-output" / "skins";
    // Scratch directories of this process's own: another build's suite may run the same test.
    const std::string own = name + "_" + std::to_string(::getpid());
    const fs::path shots = fs::temp_directory_path() / ("pl_skin_shots_" + own);
    const fs::path data = fs::temp_directory_path() / ("pl_skin_data_" + own);
    fs::remove_all(shots);
    fs::remove_all(data);
    fs::create_directories(out);
    // A debug build's first coins cover every skin: the bot buys the cheapest before level 3.
    const std::string log = (out / (name + ".log")).string();
    const std::string cmd = std::string("xvfb-run -a -s '-screen 0 1280x1400x24' ") + PLUMBLINE_BINARY_DIR +
                            "/plumbline --fast --autoplay --levels 1 --start-level 3 --debug-build" +
                            " --autoplay-policy spend --lang " + lang + " --width " + std::to_string(kWidth) +
                            " --height " + std::to_string(height) + " --data-dir '" + data.string() +
                            "' --autoplay-shots '" + shots.string() + "' >'" + log + "' 2>&1";
    const int status = std::system(cmd.c_str());
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << Read(log);

    const std::string png = Read(shots / "Game_2_preview.png");
    ASSERT_GT(png.size(), 24u) << "missing\n" << Read(log);
    EXPECT_EQ(png.substr(1, 3), "PNG");
    EXPECT_LE(BigEndian(png, 16), static_cast<uint32_t>(kWidth));
    EXPECT_GE(BigEndian(png, 16), static_cast<uint32_t>(kWidth * kMinShare));
    EXPECT_LE(BigEndian(png, 20), static_cast<uint32_t>(height));
    EXPECT_GE(BigEndian(png, 20), static_cast<uint32_t>(static_cast<float>(height) * kMinShare));
    EXPECT_NE(Read(log).find("skin=1 price=500"), std::string::npos) << "the previewed skin is bought";
    fs::copy_file(shots / "Game_2_preview.png", out / (name + ".png"), fs::copy_options::overwrite_existing);
    fs::remove_all(shots);
    fs::remove_all(data);
}

INSTANTIATE_TEST_SUITE_P(LanguagesAndScreens, SkinScreenshotTest,
                         ::testing::Values(std::make_tuple("en", 960), std::make_tuple("zh", 1170)),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param)) + "_" + std::to_string(std::get<1>(info.param));
                         });

}  // namespace
