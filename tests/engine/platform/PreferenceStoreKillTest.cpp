// Durability under SIGKILL: a child process writes a burst of values and reports each setter that
// returned; it is killed mid-burst and every reported value must be in the store afterwards.
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <thread>
#include <vector>

#include "TestSupport.h"
#include "platform/PreferenceStore.h"

extern char** environ;

namespace pl {
namespace {

namespace fs = std::filesystem;

// Far more writes than happen before the kill, so the child is always killed mid-burst.
constexpr int kBurstLength = 1000000;

// A running writer child with its stdout on a pipe.
class BurstWriter {
public:
    BurstWriter(const fs::path& dir, const std::string& prefix) {
        int fds[2];
        if (pipe(fds) != 0) return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
        posix_spawn_file_actions_addclose(&actions, fds[0]);
        posix_spawn_file_actions_addclose(&actions, fds[1]);
        const std::string dirArg = dir.string(), count = std::to_string(kBurstLength);
        std::vector<char*> argv = {const_cast<char*>(PL_PREFS_BURST_WRITER), const_cast<char*>(dirArg.c_str()),
                                   const_cast<char*>(prefix.c_str()), const_cast<char*>(count.c_str()), nullptr};
        spawned_ = posix_spawn(&pid_, PL_PREFS_BURST_WRITER, &actions, nullptr, argv.data(), environ) == 0;
        posix_spawn_file_actions_destroy(&actions);
        close(fds[1]);
        out_ = fds[0];
    }
    ~BurstWriter() {
        if (out_ >= 0) close(out_);
    }
    bool spawned() const { return spawned_; }

    // Reads reported indices until at least n have arrived (or the child's output ends).
    void ReadUntil(size_t n) {
        while (reported_.size() < n && ReadSome()) {}
    }
    // SIGKILLs the child, then collects everything it reported before dying.
    // Returns true when the child died of the signal (rather than exiting on its own).
    bool Kill() {
        kill(pid_, SIGKILL);
        while (ReadSome()) {}
        int status = 0;
        waitpid(pid_, &status, 0);
        return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
    }
    const std::vector<int>& reported() const { return reported_; }

private:
    bool ReadSome() {
        char buf[4096];
        const ssize_t n = read(out_, buf, sizeof buf);
        if (n <= 0) return false;
        for (ssize_t i = 0; i < n; ++i) {
            if (buf[i] == '\n') {
                reported_.push_back(std::stoi(partial_));
                partial_.clear();
            } else {
                partial_ += buf[i];
            }
        }
        return true;
    }

    pid_t pid_ = -1;
    bool spawned_ = false;
    int out_ = -1;
    std::string partial_;  // a line cut off by the kill is not a report
    std::vector<int> reported_;
};

struct KillMoment {
    size_t afterReports;             // wait for this many returned setters
    std::chrono::microseconds delay; // then this long, to land inside a later setter
};

TEST(PreferenceStoreKill, NoReturnedWriteIsLostAndTheStoreStillOpens) {
    using namespace std::chrono_literals;
    const KillMoment moments[] = {
        {0, 0us},     // before or while the store is created
        {0, 3000us},  // around opening and the first write
        {1, 0us},
        {20, 300us},
        {150, 900us},
        {400, 50us},
    };
    test::ScratchDir dir;
    std::vector<std::pair<std::string, std::vector<int>>> rounds;
    for (size_t r = 0; r < std::size(moments); ++r) {
        SCOPED_TRACE("round " + std::to_string(r));
        const std::string prefix = "round" + std::to_string(r) + "_";
        BurstWriter child(dir.path(), prefix);
        ASSERT_TRUE(child.spawned());
        child.ReadUntil(moments[r].afterReports);
        std::this_thread::sleep_for(moments[r].delay);
        ASSERT_TRUE(child.Kill()) << "the writer ended before it was killed";
        ASSERT_GE(child.reported().size(), moments[r].afterReports);
        rounds.emplace_back(prefix, child.reported());

        // Every round so far, not just this one: an earlier kill must not cost later data either.
        PreferenceStore store(dir.path());
        ASSERT_TRUE(store.IsOpen()) << store.Error();
        for (const auto& [p, reported] : rounds) {
            for (int i : reported) ASSERT_EQ(store.GetInt(p + std::to_string(i), -1), i) << p << i;
        }
    }
    for (const auto& e : fs::directory_iterator(dir.path()))
        EXPECT_EQ(e.path().filename().string().find(".corrupt-"), std::string::npos) << e.path();
}

}  // namespace
}  // namespace pl
