#include "platform/FramePacer.h"

#include <gtest/gtest.h>

#include <vector>

namespace pl {
namespace {

using namespace std::chrono_literals;
using Clock = FramePacer::Clock;
using Duration = FramePacer::Duration;

// Plays frames of the given work lengths against the pacer on a fake clock and returns each
// frame's start time, measured from the first frame's start.
std::vector<Duration> PlayFrames(FramePacer& pacer, const std::vector<Duration>& work) {
    const Clock::time_point origin{};
    Clock::time_point now = origin;
    std::vector<Duration> starts;
    for (Duration w : work) {
        starts.push_back(now - origin);
        now += w;
        now += pacer.EndFrame(now);
    }
    starts.push_back(now - origin);
    return starts;
}

TEST(FramePacer, HoldsTheRateWithoutDrift) {
    for (Duration work : {Duration(1ms), Duration(7ms), Duration(9999us)}) {
        FramePacer pacer(100);
        ASSERT_EQ(pacer.Period(), 10ms);
        const auto starts = PlayFrames(pacer, std::vector<Duration>(50, work));
        // The first frame only starts the schedule; every later frame starts on the 10 ms grid.
        for (size_t i = 1; i < starts.size(); ++i) EXPECT_EQ(starts[i], work + (i - 1) * 10ms) << "frame " << i;
    }
}

TEST(FramePacer, PeriodOfAnUnevenRateKeepsTheAverage) {
    FramePacer pacer(60);
    const auto starts = PlayFrames(pacer, std::vector<Duration>(601, 2ms));
    // 600 paced frames at 60 per second span 10 s to within rounding of one period.
    EXPECT_NEAR(std::chrono::duration<double>(starts.back() - starts[1]).count(), 10.0, 1e-6);
}

TEST(FramePacer, LateFramesCatchUpOnlyWithinOnePeriod) {
    {
        // 15 ms over a 10 ms period: the next frame is shortened to get back on the grid.
        FramePacer pacer(100);
        const auto starts = PlayFrames(pacer, {2ms, 2ms, 15ms, 2ms, 2ms});
        EXPECT_EQ(starts[2], 12ms);
        EXPECT_EQ(starts[3], 27ms);  // late, no wait
        EXPECT_EQ(starts[4], 32ms);  // back on the grid (2 + 3 * 10)
        EXPECT_EQ(starts[5], 42ms);
    }
    {
        // A 35 ms stall: rushing three frames would look worse than restarting the schedule.
        FramePacer pacer(100);
        const auto starts = PlayFrames(pacer, {2ms, 2ms, 35ms, 2ms, 2ms});
        EXPECT_EQ(starts[3], 47ms);
        EXPECT_EQ(starts[4], 57ms);  // a full period after the stall ended
        EXPECT_EQ(starts[5], 67ms);
    }
}

TEST(FramePacer, OffOrResetStartsNoWait) {
    FramePacer off(0);
    EXPECT_EQ(off.Period(), Duration{0});
    EXPECT_EQ(PlayFrames(off, {5ms, 5ms}).back(), 10ms);

    FramePacer pacer(100);
    PlayFrames(pacer, {1ms, 1ms});
    pacer.SetTargetFps(50);
    EXPECT_EQ(pacer.Period(), 20ms);
    // A new rate starts a new schedule: the first frame after it does not wait on the old one.
    EXPECT_EQ(pacer.EndFrame(Clock::time_point{} + 1s), Duration{0});
    EXPECT_EQ(pacer.EndFrame(Clock::time_point{} + 1s + 5ms), 15ms);
    pacer.Reset();
    EXPECT_EQ(pacer.EndFrame(Clock::time_point{} + 2s), Duration{0});
}

}  // namespace
}  // namespace pl
