// The game binary's command line: a bad value is refused before anything runs, with a short
// message naming the option and a non-zero exit; good lines still run; and a machine without
// sound hardware gets one line about it, not the sound libraries' own chatter.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "GameTestSupport.h"
#include "app/App.h"
#include "level/AutoPlayer.h"

namespace plumbline::test {
namespace {

namespace fs = std::filesystem;

// A refusal fits on a terminal: the message and CLI11's pointer to --help.
constexpr size_t kMaxRefusalLines = 2;
constexpr size_t kMaxRefusalLineLength = 120;

struct Outcome {
    int exitCode = -1;
    std::string out, err;
    std::vector<std::string> ErrLines() const {
        std::vector<std::string> lines;
        std::istringstream in(err);
        for (std::string l; std::getline(in, l);) lines.push_back(l);
        return lines;
    }
};

std::string ReadAll(const fs::path& p) {
    std::ifstream in(p);
    return std::string((std::istreambuf_iterator<char>(in)), {});
}

// Runs `plumbline ARGS` in `dir` (relative paths land there) with its own data directory.
Outcome Plumbline(const ScratchDir& dir, const std::string& args, const std::string& env = "") {
    const fs::path out = dir.path() / "stdout.txt", err = dir.path() / "stderr.txt";
    const std::string cmd = "cd '" + dir.path().string() + "' && env -u ALSOFT_LOGLEVEL -u ALSOFT_DRIVERS " + env + " '" +
                            PLUMBLINE_BINARY_DIR + "/plumbline' --data-dir '" + (dir.path() / "data").string() +
                            "' " + args + " >'" + out.string() + "' 2>'" + err.string() + "'";
    const int status = std::system(cmd.c_str());
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, ReadAll(out), ReadAll(err)};
}

struct BadLine {
    const char* args;
    const char* named;  // what the message must mention
};

TEST(CommandLine, EveryBadValueIsRefusedWithAShortMessageNamingIt) {
    const BadLine cases[] = {
        {"--headless --frames -5", "--frames"},
        {"--headless --frames 0", "--frames"},
        {"--headless --frames 1 --dt -1", "--dt"},
        {"--headless --frames 1 --dt 0", "--dt"},
        {"--headless --frames 1 --dt nan", "--dt"},
        {"--headless --frames 1 --seed -1", "--seed"},
        {"--headless --frames 1 --width 0", "--width"},
        {"--headless --frames 1 --lang fr", "fr"},
        {"--headless --frames 1 --lang 42", "42"},
        {"--headless --frames 1 --levels 3", "--autoplay"},
        {"--headless --frames 1 --start-level 2", "--autoplay"},
        {"--headless --frames 1 --autoplay-policy refuse", "--autoplay"},
        {"--headless --frames 1 --autoplay-lose-first", "--autoplay"},
        {"--headless --autoplay --levels 0", "--levels"},
        {"--headless --autoplay --autoplay-policy sometimes", "--autoplay-policy"},
        {"--headless --autoplay --autoplay-shots shots", "--autoplay-shots"},
        {"--screenshot shot.png", "--frames"},
    };
    for (const BadLine& c : cases) {
        SCOPED_TRACE(c.args);
        ScratchDir dir;
        const Outcome run = Plumbline(dir, c.args);
        EXPECT_NE(run.exitCode, 0);
        EXPECT_NE(run.err.find(c.named), std::string::npos) << run.err;
        const auto lines = run.ErrLines();
        EXPECT_LE(lines.size(), kMaxRefusalLines) << run.err;
        for (const std::string& l : lines) EXPECT_LE(l.size(), kMaxRefusalLineLength) << l;
        EXPECT_EQ(run.out, "");
        // Refused before the game ran: no store was made, nothing was saved.
        EXPECT_FALSE(fs::exists(dir.path() / "data")) << run.err;
        EXPECT_FALSE(fs::exists(dir.path() / "shot.png"));
        EXPECT_FALSE(fs::exists(dir.path() / "shots"));
    }
}

TEST(CommandLine, AWrongSceneNameListsTheScenesThereAre) {
    ScratchDir dir;
    const Outcome run = Plumbline(dir, "--headless --frames 1 --scene Scene_99");
    EXPECT_NE(run.exitCode, 0);
    EXPECT_NE(run.err.find("'Scene_99'"), std::string::npos) << run.err;
    // The build list's scenes in order, and a scene outside it that opens at once.
    const size_t start = run.err.find("Start, Game_1, Game_2, Game_wwj, Scene_1");
    EXPECT_NE(start, std::string::npos) << run.err;
    EXPECT_NE(run.err.find("Bonus_1", start), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("EngineTest", start), std::string::npos) << run.err;
}

TEST(CommandLine, GoodLinesStillRun) {
    for (const char* args : {"--headless --frames 2 --lang zh_CN.UTF-8", "--headless --frames 2 --lang en --dt 0.02 --seed 7",
                             "--headless --frames 2 --scene Scene_1"}) {
        SCOPED_TRACE(args);
        ScratchDir dir;
        const Outcome run = Plumbline(dir, args);
        EXPECT_EQ(run.exitCode, 0) << run.err;
    }
}

// In a window the bot steps the fixed frame time and is the only pointer: the window's own mouse
// (the X server's pointer left over the window) would move its drags.
TEST(CommandLine, AutoplayTakesTheFrameTimeAndThePointerFromTheWindow) {
    pl::App app("plumbline-commandline-test", "0");
    AutoPlayer::AddCommandLineOptions(app);
    const char* argv[] = {"plumbline", "--autoplay"};
    app.cli().parse(2, argv);
    ASSERT_TRUE(app.options().pointerFromWindow);
    ASSERT_TRUE(app.onStarted);
    app.onStarted(app);
    EXPECT_TRUE(app.options().fixedStep);
    EXPECT_FALSE(app.options().pointerFromWindow);
}

// Lines the sound libraries print on their own when they find no device.
bool IsSoundLibraryNoise(const std::string& line) {
    return line.rfind("ALSA lib", 0) == 0 || line.rfind("AL lib", 0) == 0;
}

TEST(CommandLine, ValidateOpensNoSoundDevice) {
    ScratchDir dir;
    const Outcome run = Plumbline(dir, "validate");
    for (const std::string& l : run.ErrLines()) {
        EXPECT_FALSE(IsSoundLibraryNoise(l)) << l;
        EXPECT_EQ(l.find("audio:"), std::string::npos) << l;
    }
}

TEST(CommandLine, AWindowWithoutASoundDeviceSaysSoInOneLine) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display; run under xvfb-run";
    ScratchDir dir;
    // Sound output through a device that exists on no machine: the libraries fail the way they
    // do without hardware, wherever the test runs.
    WriteFile(dir.path() / "alsoft.conf", "[general]\ndrivers = alsa\n[alsa]\ndevice = plumbline-no-such-device\n");
    const Outcome run = Plumbline(dir, "--scene EngineTest --frames 1 --screenshot shot.png",
                              "ALSOFT_CONF='" + (dir.path() / "alsoft.conf").string() + "'");
    if (run.exitCode != 0 && !fs::exists(dir.path() / "shot.png")) {
        if (run.err.find("GL") != std::string::npos || run.err.find("window") != std::string::npos)
            GTEST_SKIP() << "no GL window: " << run.err;
        FAIL() << "the game exited with " << run.exitCode << ":\n" << run.err;
    }
    std::vector<std::string> audio;
    for (const std::string& l : run.ErrLines()) {
        EXPECT_FALSE(IsSoundLibraryNoise(l)) << l;
        if (l.find("audio") != std::string::npos) audio.push_back(l);
    }
    EXPECT_EQ(audio, std::vector<std::string>{"[info] audio: using the silent backend"}) << run.err;
}

}  // namespace
}  // namespace plumbline::test
