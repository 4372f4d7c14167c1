/*
 * Reads the steady clock and sleeps in whole milliseconds, so a wait of 900 microseconds returns
 * without sleeping.
 */
#include "platform/FrameClock.h"

#include <thread>

namespace pl {

FrameClock::TimePoint FrameClock::Now() { return Clock::now(); }

void FrameClock::SleepFor(Duration d) {
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(d);
    if (ms.count() > 0) std::this_thread::sleep_for(ms);
}

FrameClock& FrameClock::System() {
    static FrameClock clock;
    return clock;
}

}  // namespace pl
