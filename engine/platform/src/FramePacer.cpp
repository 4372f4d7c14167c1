#include "platform/FramePacer.h"

namespace pl {

FramePacer::FramePacer(double targetFps) { SetTargetFps(targetFps); }

void FramePacer::SetTargetFps(double targetFps) {
    targetFps_ = targetFps > 0 ? targetFps : 0;
    period_ = targetFps_ > 0 ? std::chrono::duration_cast<Duration>(std::chrono::duration<double>(1.0 / targetFps_))
                             : Duration{0};
    Reset();
}

double FramePacer::TargetFps() const { return targetFps_; }

FramePacer::Duration FramePacer::Period() const { return period_; }

FramePacer::Duration FramePacer::EndFrame(Clock::time_point now) {
    if (period_ == Duration{0}) return Duration{0};
    if (!started_) {
        // The first frame sets the schedule; there is nothing to measure it against.
        started_ = true;
        deadline_ = now + period_;
        return Duration{0};
    }
    if (now >= deadline_) {
        // Late. Within one period, keep the schedule so the average rate holds; further
        // behind, start a new schedule from now rather than rushing frames to catch up.
        deadline_ = (now - deadline_ < period_) ? deadline_ + period_ : now + period_;
        return Duration{0};
    }
    const Duration wait = deadline_ - now;
    deadline_ += period_;
    return wait;
}

void FramePacer::Reset() { started_ = false; }

}  // namespace pl
