#pragma once
// Spaces frames to a target rate. Deadlines advance by whole periods from the first frame, so the
// average rate holds exactly even though each sleep is rounded; a frame that runs late is not
// made up for by a burst of short frames once it is more than one period behind.
#include <chrono>

namespace pl {

class FramePacer {
public:
    using Clock = std::chrono::steady_clock;
    using Duration = std::chrono::nanoseconds;

    // targetFps <= 0 paces nothing.
    explicit FramePacer(double targetFps = 0);

    void SetTargetFps(double targetFps);
    double TargetFps() const;
    // Length of one frame at the target rate; zero when pacing is off.
    Duration Period() const;

    // Call when a frame has been presented, at time now: returns how long to wait before the
    // next frame starts (zero when the frame is already late or pacing is off).
    Duration EndFrame(Clock::time_point now);
    // Forgets the schedule (after a pause or a change of rate) so the next frame starts it anew.
    void Reset();

private:
    double targetFps_ = 0;
    Duration period_{0};
    bool started_ = false;
    Clock::time_point deadline_{};
};

}  // namespace pl
