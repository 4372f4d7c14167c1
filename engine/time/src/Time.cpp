/*
 * Keeps the clocks of the game in one shared state: BeginFrame advances them and tells the caller
 * how many fixed steps to run.
 */
#include "time/Time.h"

#include <algorithm>

namespace pl {

namespace {
constexpr int kMaxFixedStepsPerFrame = 8;
}

Time::State& Time::s() {
    static State st;
    return st;
}

int Time::BeginFrame(float unscaledDt) {
    State& t = s();
    unscaledDt = std::clamp(unscaledDt, 0.f, kMaxDeltaTime);
    t.unscaledDeltaTime = unscaledDt;
    t.deltaTime = unscaledDt * t.timeScale;
    t.unscaledTime += unscaledDt;
    t.time += t.deltaTime;
    ++t.frameCount;
    t.fixedAccumulator += t.deltaTime;
    int steps = 0;
    // A small epsilon keeps 60 frames of 1/60 s at exactly 60 steps despite rounding.
    while (t.fixedAccumulator + 1e-6f >= t.fixedDeltaTime && steps < kMaxFixedStepsPerFrame) {
        t.fixedAccumulator -= t.fixedDeltaTime;
        ++steps;
    }
    // Hitting the cap drops the backlog, so a slow frame cannot pile up more steps for the next.
    // Below it the remainder carries over: 0.05 s at a 0.02 s step gives 2 steps and leaves 0.01.
    if (steps == kMaxFixedStepsPerFrame) t.fixedAccumulator = 0;
    return steps;
}

void Time::Reset() {
    const int fps = s().targetFrameRate;
    s() = State{};
    s().targetFrameRate = fps;
}

}  // namespace pl
