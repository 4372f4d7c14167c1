#pragma once
// The time source of the frame loop: frames are measured and paced by it. The process's own
// clock reads the steady clock and really sleeps; a test hands the loop a clock of its own to
// check what it measures and how long it would sleep without waiting on the wall clock.
#include <chrono>

namespace pl {

class FrameClock {
public:
    using Clock = std::chrono::steady_clock;
    using TimePoint = Clock::time_point;
    using Duration = std::chrono::nanoseconds;

    virtual ~FrameClock() = default;
    // The current time.
    virtual TimePoint Now();
    // Blocks for `d`, rounded down to whole milliseconds (the pacer's deadlines absorb the rest).
    virtual void SleepFor(Duration d);

    // The steady clock and a real sleep, shared by the whole process.
    static FrameClock& System();
};

}  // namespace pl
