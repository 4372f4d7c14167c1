// One headless frame of each level scene with the load hanging on its ropes, the start panel up
// (physics, routines, tweens, UI layout; no GL). Budget: under 0.25 ms on one core, so run it
// pinned: taskset -c 0 build/bench/frame/level_frame_bench (or `make bench-frame`).
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <string>

#include <unistd.h>

#include "GameRegistry.h"
#include "app/App.h"
#include "input/Input.h"

namespace plumbline {
namespace {

namespace fs = std::filesystem;

constexpr double kFrameBudgetMs = 0.25;
constexpr float kFrameTime = 1.f / 60.f;
// Frames run before timing: the panel's entrance and the load swinging out to hang still.
constexpr int kSettleFrames = 180;

// The run's lasting state as the start scene leaves it.
constexpr const char* kLastingObjects = R"(
objects:
  - name: GameData
    dontDestroyOnLoad: true
    components:
      - GameData: {isNeedXiPanNewSuccessJudge: false}
)";

void BM_HeadlessLevelFrame(benchmark::State& state, const char* scene) {
    const fs::path data = fs::temp_directory_path() / ("pl_level_frame_bench_" + std::to_string(::getpid()));
    fs::remove_all(data);
    {
        pl::App app("Plumbline", "bench");
        pl::AppOptions o;
        o.headless = true;
        o.dataDir = data.string();
        app.SetOptions(o);
        RegisterGame();
        std::string err;
        auto frame = [&] {
            pl::Input::BeginFrame();
            app.Frame(kFrameTime);
        };
        if (!app.Boot(err)) {
            state.SkipWithError(err.c_str());
        } else if (auto e = app.world().LoadSceneFromText(kLastingObjects, "Lasting.yaml", "Lasting")) {
            state.SkipWithError(e->c_str());
        } else if (auto e2 = app.world().LoadSceneNow(scene)) {
            state.SkipWithError(e2->c_str());
        } else {
            for (int i = 0; i < kSettleFrames; ++i) frame();
            double totalMs = 0;
            for (auto _ : state) {
                const auto t0 = std::chrono::steady_clock::now();
                frame();
                totalMs += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
            }
            const double meanMs = totalMs / static_cast<double>(state.iterations());
            state.counters["frame_ms"] = meanMs;
            state.counters["budget_ms"] = kFrameBudgetMs;
            state.SetLabel(meanMs <= kFrameBudgetMs ? "within budget" : "OVER BUDGET");
        }
        app.world().Clear();
    }
    fs::remove_all(data);
}

#define PL_LEVEL(name) BENCHMARK_CAPTURE(BM_HeadlessLevelFrame, name, #name)->Unit(benchmark::kMicrosecond)
PL_LEVEL(Scene_1);
PL_LEVEL(Scene_2);
PL_LEVEL(Scene_3);
PL_LEVEL(Scene_4);
PL_LEVEL(Scene_5);
PL_LEVEL(Scene_6);
PL_LEVEL(Scene_7);
PL_LEVEL(Bonus_1);
PL_LEVEL(Bonus_2);
PL_LEVEL(Bonus_3);

}  // namespace
}  // namespace plumbline

BENCHMARK_MAIN();
