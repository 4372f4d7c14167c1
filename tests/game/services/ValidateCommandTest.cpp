// `plumbline validate --assets DIR` on a copy of the asset sources, as a level designer works:
// a clean copy passes and plays (what the build generates is found in the build output), and
// faults put into scenes, animation controllers and tables are each reported with file and line.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// The exit code stays -1 when the command could not be launched or did not exit normally, so
// neither case can pass for the 0 or 1 the tests expect.
struct Outcome {
    int exitCode = -1;
    std::vector<std::string> lines;  // standard output
};

// Each test works in its own temporary directory, with the asset copy in `assets` and the tool's
// data in `data` beside it. The source assets are only read, so a test may damage its copy freely.
class ValidateCommandTest : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // The process id keeps runs of other checkouts on the same machine apart.
        dir_ = fs::temp_directory_path() /
               ("pl_validate_" + std::string(info->name()) + "_" + std::to_string(::getpid()));
        // Clears leftovers of an earlier run that had the same process id; without an overwrite
        // option, the copy below fails on files that already exist.
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        fs::copy(PLUMBLINE_ASSET_DIR, assets(), fs::copy_options::recursive);
    }
    void TearDown() override { fs::remove_all(dir_); }

    fs::path assets() const { return dir_ / "assets"; }

    // Runs the tool through the shell and waits for it to end. Standard error is discarded, so
    // `lines` holds only standard output; blank lines are kept as empty entries.
    Outcome Plumbline(const std::string& args) {
        const std::string cmd = std::string(PLUMBLINE_BINARY_DIR) + "/plumbline " + args + " --assets '" +
                                assets().string() + "' --data-dir '" + (dir_ / "data").string() + "' 2>/dev/null";
        Outcome run;
        FILE* out = popen(cmd.c_str(), "r");
        if (!out) return run;
        char buf[1024];
        while (std::fgets(buf, sizeof buf, out)) {
            std::string text(buf);
            while (!text.empty() && text.back() == '\n') text.pop_back();
            run.lines.push_back(text);
        }
        // pclose returns a wait status, not the exit code itself, so the code has to be unpacked
        // from it.
        const int status = pclose(out);
        run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        return run;
    }

    // Replaces the first `from` in the copy's file `rel` with `to`; returns the 1-based line.
    int Break(const std::string& rel, const std::string& from, const std::string& to) {
        const fs::path p = assets() / rel;
        std::ifstream in(p);
        std::stringstream ss;
        ss << in.rdbuf();
        std::string text = ss.str();
        const size_t at = text.find(from);
        EXPECT_NE(at, std::string::npos) << rel << " has no '" << from << "'";
        // EXPECT_NE records the failure but does not stop, so this return keeps replace from being
        // called with npos and leaves the file as it was.
        if (at == std::string::npos) return 0;
        text.replace(at, from.size(), to);
        // The temporary stream is flushed and closed at the end of this statement, so a tool run
        // started afterwards reads the whole text.
        std::ofstream(p, std::ios::trunc) << text;
        return 1 + static_cast<int>(std::count(text.begin(), text.begin() + static_cast<long>(at), '\n'));
    }

    fs::path dir_;
};

std::string Joined(const std::vector<std::string>& lines) {
    std::string s;
    for (const std::string& l : lines) s += l + "\n";
    return s;
}

TEST_F(ValidateCommandTest, ACleanCopyPassesAndTheGameStartsFromIt) {
    const Outcome v = Plumbline("validate");
    EXPECT_EQ(v.exitCode, 0) << Joined(v.lines);
    ASSERT_FALSE(v.lines.empty());
    // The leading comma and space matter: "10 problems" would otherwise match as well.
    EXPECT_NE(v.lines.back().find(", 0 problems"), std::string::npos) << Joined(v.lines);
    const Outcome game = Plumbline("--headless --frames 300");
    EXPECT_EQ(game.exitCode, 0) << "the copy's scenes open with the build's atlases and sounds";
}

TEST_F(ValidateCommandTest, EveryProblemOfEveryKindOfFileIsReported) {
    const std::string scene = (assets() / "Scenes/Scene_1.yaml").string();
    const int mass = Break("Scenes/Scene_1.yaml", "Rigidbody: {mass: 10,", "Rigidbody: {mass: -10,");
    // Second edit of the same file. Neither replacement adds or removes a newline, so the line
    // number in `mass` stays valid.
    const int ref = Break("Scenes/Scene_1.yaml", "car_rigi: \"@Car:Rigidbody\"", "car_rigi: \"@Carr:Rigidbody\"");
    std::ofstream(assets() / "Scenes/Odd.yaml") << "[]:";
    // Only the first match is changed, and the message expected below names `Idle`, so that clip's
    // `loop` must come first in the file.
    const int loop = Break("Animations/Person.yaml", "loop: true", "loop: maybe");
    const int skin = Break("Config/SkinData.xml", "LockType=\"0\"", "LockType=\"none\"");
    const int gravity = Break("Settings/Physics.yaml", "gravity: [0, -9.81, 0]", "gravity: [0, down, 0]");
    const Outcome v = Plumbline("validate");
    EXPECT_EQ(v.exitCode, 1);
    const std::string out = Joined(v.lines);
    const std::vector<std::string> expected = {
        scene + ":" + std::to_string(mass) + ": field 'mass': must be at least 0",
        scene + ":" + std::to_string(ref) + ": field 'car_rigi': unresolved reference '@Carr:Rigidbody'",
        (assets() / "Scenes/Odd.yaml").string() + ":1: a key must be a name, not a list",
        (assets() / "Animations/Person.yaml").string() + ":" + std::to_string(loop) +
            ": field 'Idle.loop': expected true or false",
        (assets() / "Config/SkinData.xml").string() + ":" + std::to_string(skin) +
            ": field 'LockType': attribute 'LockType' = 'none' is not a decimal integer",
        (assets() / "Settings/Physics.yaml").string() + ":" + std::to_string(gravity) +
            ": field 'gravity[1]': expected a number, got 'down'",
    };
    // The added newline makes the match run to the end of the reported line, so extra text after a
    // message fails.
    for (const std::string& e : expected) EXPECT_NE(out.find(e + "\n"), std::string::npos) << e << "\nin:\n" << out;
    // Six is the size of `expected`; with each message found above, this total leaves no room for
    // repeats or extras. Adding a fault means changing both.
    EXPECT_NE(out.find(", 6 problems"), std::string::npos) << "each said once, nothing else:\n" << out;
}

}  // namespace
