/*
 * Writes a replay to disk and reads it back for exact equality, then feeds the reader hand-written
 * files that it must refuse. Writing reports failure through a returned message, empty on success,
 * while reading returns nothing and fills in an error text.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/ReplayFile.h"

namespace pl {
namespace {

namespace fs = std::filesystem;

class ReplayFileTest : public ::testing::Test {
protected:
    fs::path dir = fs::temp_directory_path() / ("pl_replay_" + std::to_string(::getpid()));
    void SetUp() override { fs::create_directories(dir); }
    void TearDown() override { fs::remove_all(dir); }
    // The temporary stream closes at the end of its statement, so the text is on disk before the
    // path is handed out.
    std::string Write(const std::string& name, const std::string& text) {
        std::ofstream(dir / name) << text;
        return (dir / name).string();
    }
};

TEST_F(ReplayFileTest, RoundTripKeepsEveryFrameExactly) {
    Replay r{42, "Scene_1", {}};
    for (int i = 0; i < 5; ++i) {
        ReplayFrame f;
        // Every frame gets its own time, so rounding in the file or a mix-up of frames shows in
        // the exact comparison below.
        f.dt = 1.f / 60.f + i * 1e-4f;
        // One drag across the five frames: the first flag is set on frame 1 alone, the second on 1
        // to 3, the third on 4 alone and the last on 1 to 4. The position moves from (100.25,
        // 333.5) to (104.25, 329.5).
        f.pointer = {i == 1, i >= 1 && i < 4, i == 4, {100.25f + i, 333.5f - i}, i >= 1 && i <= 4};
        r.frames.push_back(f);
    }
    std::string path = (dir / "a.replay").string();
    ASSERT_EQ(ReplayFile::Write(path, r), "");
    std::string err;
    auto back = ReplayFile::Read(path, err);
    ASSERT_TRUE(back) << err;
    EXPECT_EQ(back->seed, 42u);
    EXPECT_EQ(back->scene, "Scene_1");
    ASSERT_EQ(back->frames.size(), 5u);
    for (size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(back->frames[i].dt, r.frames[i].dt);
        EXPECT_EQ(back->frames[i].pointer, r.frames[i].pointer);
    }
}

TEST_F(ReplayFileTest, ForeignAndTruncatedFilesAreRefused) {
    struct Case { const char* name; const char* text; const char* says; };
    const Case cases[] = {
        {"foreign", "PK\x03\x04 not a replay\n", "not a replay file"},
        {"empty", "", "empty file"},
        {"truncated", "plumbline-replay 1\nseed 1\nscene A\nf 0.016 0 0 0 1 2 0\n", "truncated"},
        {"cut mid line", "plumbline-replay 1\nseed 1\nscene A\nf 0.016 0 0\n", "bad frame line"},
        {"count mismatch", "plumbline-replay 1\nseed 1\nscene A\nf 0.016 0 0 0 1 2 0\nend 2\n", "does not match"},
        {"future version", "plumbline-replay 9\n", "not supported"},
    };
    // The count mismatch case holds one frame line but ends with "end 2"; the truncated case is
    // the same file without its end line.
    for (const Case& c : cases) {
        std::string err;
        EXPECT_FALSE(ReplayFile::Read(Write(c.name, c.text), err)) << c.name;
        EXPECT_NE(err.find(c.says), std::string::npos) << c.name << ": " << err;
    }
    std::string err;
    EXPECT_FALSE(ReplayFile::Read((dir / "missing").string(), err));
    EXPECT_NE(err.find("cannot open"), std::string::npos);
}

}  // namespace
}  // namespace pl
