// The loop's timing on a clock of the test's own: each frame's work advances the clock by a fed
// time, and sleeping advances it by what was asked. `--fast` never sleeps in a window, a paced
// window sleeps out each frame to its period, and `--frame-stats` sums up what the clock saw.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "app/App.h"
#include "app/WindowPresenter.h"

namespace pl {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

class FakeClock : public FrameClock {
public:
    TimePoint Now() override { return now; }
    void SleepFor(Duration d) override {
        slept += d;
        now += d;
    }
    TimePoint now{};
    Duration slept{0};
};

class FramePacingTest : public ::testing::Test {
protected:
    fs::path dir = fs::temp_directory_path() / ("pl_pacing_" + std::to_string(::getpid()));
    void SetUp() override {
        fs::create_directories(dir / "assets" / "Scenes");
        std::ofstream(dir / "assets" / "Scenes" / "BuildList.yaml") << "scenes: [Empty]\n";
        std::ofstream(dir / "assets" / "Scenes" / "Empty.yaml") << "objects: []\n";
    }
    void TearDown() override { fs::remove_all(dir); }

    struct Run {
        int exit = -1;
        FakeClock clock;
        FrameSummary stats;
        std::string out;
        bool window = false, pacesBySleeping = false;
    };
    // Runs the app for as many frames as `work` has, each frame's work taking its time.
    void Play(Run& run, std::vector<std::string> args, const std::vector<FrameClock::Duration>& work) {
        App app("plumbline-pacing-test", "0");
        app.SetClock(run.clock);
        app.SetPresenterFactory([&](App& a, std::string& err) -> std::unique_ptr<App::Presenter> {
            auto p = WindowPresenter::Create(a, err);
            run.window = p != nullptr;
            if (p) run.pacesBySleeping = p->window().PacingWithDelay();
            return p;
        });
        app.onFrame = [&](App& a) { run.clock.now += work[static_cast<size_t>(a.frameIndex())]; };
        args.insert(args.begin(), {"plumbline", "--frames", std::to_string(work.size()), "--assets",
                                   (dir / "assets").string(), "--data-dir", (dir / "data").string()});
        std::vector<char*> argv;
        for (auto& s : args) argv.push_back(s.data());
        ::testing::internal::CaptureStdout();
        run.exit = app.Main(static_cast<int>(argv.size()), argv.data());
        run.out = ::testing::internal::GetCapturedStdout();
        run.stats = app.frameStats().Summarize();
    }
};

TEST_F(FramePacingTest, FrameStatsSumUpTheFrameTimesTheClockSaw) {
    Run run;
    Play(run, {"--headless", "--frame-stats", "--frame-stats-skip", "2"}, {90ms, 40ms, 3ms, 5ms, 4ms, 12ms});
    ASSERT_EQ(run.exit, 0);
    // The two loading frames are left out.
    EXPECT_EQ(run.stats.frames, 4u);
    EXPECT_DOUBLE_EQ(run.stats.meanMs, 6.0);
    EXPECT_DOUBLE_EQ(run.stats.medianMs, 4.5);
    EXPECT_DOUBLE_EQ(run.stats.p99Ms, 12.0);
    EXPECT_DOUBLE_EQ(run.stats.worstMs, 12.0);
    EXPECT_NE(run.out.find("frame-stats frames=4 mean=6.00ms median=4.50ms p99=12.00ms worst=12.00ms\n"),
              std::string::npos)
        << run.out;

    Run quiet;
    Play(quiet, {"--headless"}, {3ms, 3ms});
    EXPECT_EQ(quiet.out.find("frame-stats"), std::string::npos) << "printed only when asked for";
}

TEST_F(FramePacingTest, FastIsUnpacedInAWindow) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display; run under xvfb-run";
    const std::vector<FrameClock::Duration> work(10, 5ms);

    Run fast;
    Play(fast, {"--fast", "--frame-stats"}, work);
    if (!fast.window) GTEST_SKIP() << "no GL window";
    ASSERT_EQ(fast.exit, 0);
    EXPECT_EQ(fast.clock.slept, 0ns);
    EXPECT_DOUBLE_EQ(fast.stats.worstMs, 5.0) << "each frame takes only its own work";

    Run paced;
    Play(paced, {"--frame-stats"}, work);
    ASSERT_EQ(paced.exit, 0);
    if (!paced.pacesBySleeping) GTEST_SKIP() << "vsync holds the rate here: nothing to sleep";
    // From the second frame on each frame is held to 1/60 s (to the millisecond the sleep keeps).
    EXPECT_GT(paced.clock.slept, 9 * 10ms);
    EXPECT_NEAR(paced.stats.medianMs, 1000.0 / 60.0, 1.0);
}

}  // namespace
}  // namespace pl
