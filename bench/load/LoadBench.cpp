// What a player waits for between scenes and at launch, in a 540x960 window (under Xvfb):
//   BM_SceneSwitch: one level scene replaced by the next as the game does it (the next scene's
//     file read ahead while the old one still shows its result panel, then build the new scene,
//     free the old one, then its first frame drawn, uploads included). stall_ms is the switch
//     frame less a steady frame of the new scene; budget: under 16 ms.
//   BM_StartToFirstFrame: a fresh app from nothing to its first finished frame of the start scene
//     (window and context, settings, build list, scene, shaders, first uploads); budget: under
//     150 ms. Caches are cold only once per process, so it runs once, first.
// Without a window both run headless (no GL) and say so in their label.
#include <benchmark/benchmark.h>

#include <epoxy/gl.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

#include "GameRegistry.h"
#include "app/App.h"
#include "app/WindowPresenter.h"
#include "input/Input.h"
#include "scene/World.h"

namespace plumbline {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr int kWidth = 540, kHeight = 960;
constexpr float kFrameTime = 1.f / 60.f;
constexpr double kSwitchBudgetMs = 16.0;
constexpr double kFirstFrameBudgetMs = 150.0;
constexpr int kSteadyFrames = 5;
constexpr int kPanelFrames = 5;  // the result panel's frames, while the next scene is read ahead
const char* const kLevelScenes[] = {"Scene_1", "Scene_2", "Scene_3", "Scene_4", "Scene_5", "Scene_6", "Scene_7"};
constexpr const char* kStartScene = "Start";

double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

// An app as the game makes it, in a window when one opens, with a scratch preference store.
struct GameApp {
    fs::path data;
    std::unique_ptr<pl::App> owned = std::make_unique<pl::App>("plumbline-bench", "0");
    pl::App& app = *owned;
    std::unique_ptr<pl::WindowPresenter> presenter;
    bool windowed = false;

    explicit GameApp(const std::string& tag) {
        data = fs::temp_directory_path() / ("pl_load_bench_" + tag + "_" + std::to_string(::getpid()));
        fs::remove_all(data);
        fs::create_directories(data);
        pl::AppOptions o;
        o.headless = false;
        o.width = kWidth;
        o.height = kHeight;
        o.dataDir = data.string();
        app.SetOptions(o);
        RegisterGame();
        // As a run does: the start scene is read while the window opens.
        app.ReadAheadStartScene();
        std::string error;
        presenter = pl::WindowPresenter::Create(app, error);
        windowed = presenter != nullptr;
        if (!windowed) {
            o.headless = true;
            app.SetOptions(o);
        }
    }
    ~GameApp() {
        app.world().Clear();
        owned.reset();  // its systems free their GL objects while the context still exists
        presenter.reset();
        fs::remove_all(data);
    }
    bool Boot(std::string& error) { return app.Boot(error); }
    // One whole frame: input, update, draw, and (windowed) the picture finished.
    void Frame() {
        if (presenter) presenter->Pump();
        pl::Input::BeginFrame();
        app.Frame(kFrameTime);
        if (presenter) {
            presenter->Present();
            glFinish();
        }
    }
    const char* Label() const { return windowed ? "window 540x960" : "headless (no window)"; }
};

void BM_StartToFirstFrame(benchmark::State& state) {
    double ms = 0, windowMs = 0, bootMs = 0, sceneMs = 0;
    std::string label;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        GameApp g("first");
        windowMs = Ms(Clock::now() - t0);
        std::string error;
        if (!g.Boot(error)) {
            state.SkipWithError(error.c_str());
            return;
        }
        bootMs = Ms(Clock::now() - t0) - windowMs;
        if (auto e = g.app.world().LoadSceneNow(kStartScene)) {
            state.SkipWithError(e->c_str());
            return;
        }
        sceneMs = Ms(Clock::now() - t0) - windowMs - bootMs;
        g.Frame();
        ms = Ms(Clock::now() - t0);
        label = g.Label();
    }
    // Where the first frame's time went: app and window, settings and systems, the start scene's
    // objects, then its first frame drawn.
    state.counters["window_ms"] = windowMs;
    state.counters["boot_ms"] = bootMs;
    state.counters["scene_ms"] = sceneMs;
    state.counters["draw_ms"] = ms - windowMs - bootMs - sceneMs;
    state.counters["first_frame_ms"] = ms;
    state.counters["budget_ms"] = kFirstFrameBudgetMs;
    state.SetLabel(label + (ms < kFirstFrameBudgetMs ? ", within budget" : ", OVER BUDGET"));
}
BENCHMARK(BM_StartToFirstFrame)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_SceneSwitch(benchmark::State& state) {
    GameApp g("switch");
    std::string error;
    if (!g.Boot(error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    size_t next = 0;
    auto open = [&](const char* scene) {
        if (auto e = g.app.world().LoadSceneNow(scene)) {
            state.SkipWithError(e->c_str());
            return false;
        }
        return true;
    };
    // The start scene first, as the game boots: its lasting managers serve every level.
    if (!open(kStartScene)) return;
    for (int i = 0; i < kSteadyFrames; ++i) g.Frame();
    // Warm-up: every level once, so what a launch decodes once is not counted against a switch.
    for (const char* s : kLevelScenes) {
        if (!open(s)) return;
        for (int i = 0; i < kSteadyFrames; ++i) g.Frame();
    }
    double switchMs = 0, buildMs = 0, steadyMs = 0, worstStallMs = 0;
    std::string worstScene;
    for (auto _ : state) {
        const char* scene = kLevelScenes[next++ % std::size(kLevelScenes)];
        const auto t0 = Clock::now();
        if (!open(scene)) return;
        buildMs += Ms(Clock::now() - t0);
        g.Frame();
        const double sw = Ms(Clock::now() - t0);
        state.PauseTiming();
        const auto t1 = Clock::now();
        for (int i = 0; i < kSteadyFrames; ++i) g.Frame();
        const double steady = Ms(Clock::now() - t1) / kSteadyFrames;
        // As the result panel does before the switch.
        g.app.world().PreloadScene(kLevelScenes[next % std::size(kLevelScenes)]);
        for (int i = 0; i < kPanelFrames; ++i) g.Frame();
        state.ResumeTiming();
        switchMs += sw;
        steadyMs += steady;
        if (sw - steady > worstStallMs) {
            worstStallMs = sw - steady;
            worstScene = scene;
        }
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["switch_ms"] = switchMs / n;
    state.counters["build_ms"] = buildMs / n;
    state.counters["frame_ms"] = steadyMs / n;
    state.counters["stall_ms"] = (switchMs - steadyMs) / n;
    state.counters["worst_stall_ms"] = worstStallMs;
    state.counters["budget_ms"] = kSwitchBudgetMs;
    state.SetLabel(std::string(g.Label()) + ", worst " + worstScene +
                   ((switchMs - steadyMs) / n < kSwitchBudgetMs ? ", within budget" : ", OVER BUDGET"));
}
BENCHMARK(BM_SceneSwitch)->Unit(benchmark::kMillisecond)->Iterations(28);

}  // namespace
}  // namespace plumbline

BENCHMARK_MAIN();
