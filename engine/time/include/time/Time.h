#pragma once
// Frame clock: scaled and unscaled time, time scale, fixed step, target frame rate.
namespace pl {

class Time {
public:
    static constexpr float kDefaultFixedDeltaTime = 1.f / 60.f;
    static constexpr float kMaxDeltaTime = 1.f / 3.f;  // a stalled frame does not leap the world ahead
    static constexpr int kDefaultTargetFrameRate = 60;

    static float deltaTime() { return s().deltaTime; }          // scaled seconds of this frame
    static float unscaledDeltaTime() { return s().unscaledDeltaTime; }
    static float time() { return s().time; }                    // scaled seconds since start
    static float unscaledTime() { return s().unscaledTime; }
    static float realtimeSinceStartup() { return s().unscaledTime; }
    static float timeScale() { return s().timeScale; }
    static void SetTimeScale(float v) { s().timeScale = v < 0 ? 0 : v; }
    static float fixedDeltaTime() { return s().fixedDeltaTime; }
    static void SetFixedDeltaTime(float v) { s().fixedDeltaTime = v; }
    static int frameCount() { return s().frameCount; }
    static int targetFrameRate() { return s().targetFrameRate; }
    static void SetTargetFrameRate(int fps) { s().targetFrameRate = fps; }

    // Starts a frame that lasted `unscaledDt` real seconds; returns how many fixed steps are due.
    static int BeginFrame(float unscaledDt);
    // Resets the clock (new run, tests).
    static void Reset();

private:
    struct State {
        float deltaTime = 0, unscaledDeltaTime = 0, time = 0, unscaledTime = 0;
        float timeScale = 1, fixedDeltaTime = kDefaultFixedDeltaTime, fixedAccumulator = 0;
        int frameCount = 0, targetFrameRate = kDefaultTargetFrameRate;
    };
    static State& s();
};

}  // namespace pl
