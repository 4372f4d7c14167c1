// The sample frame (lit box and shadow, blended and outlined spheres, particles, scene text, a
// console camera inset, sprites, a filled bar and text) at 540x960, windowed.
#include <benchmark/benchmark.h>

#include <epoxy/gl.h>

#include <time.h>

#include <chrono>

#include "GlWindow.h"
#include "SampleScene.h"

namespace pl {
namespace {

constexpr int kW = 540, kH = 960;
constexpr float kFrameTime = 1.f / 60.f;
constexpr double kMsPerSecond = 1e3;

// CPU seconds used by every thread of the process (llvmpipe's rasteriser threads included), so
// the work per frame can be read even when other jobs share the machine.
double ProcessCpuSeconds() {
    timespec ts{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

// Steady-state frames: update, draw, swap. glFinish makes each iteration a whole frame of GPU
// work (llvmpipe renders on the CPU).
void BM_SampleFrame(benchmark::State& state) {
    std::string error;
    auto window = GlWindow::Create({}, &error);
    if (!window) {
        state.SkipWithError(("no GL context: " + error).c_str());
        return;
    }
    auto scene = SampleScene::Create(kW, kH, &error);
    if (!scene) {
        state.SkipWithError(error.c_str());
        return;
    }
    for (int i = 0; i < 5; ++i) {  // warm-up: glyph uploads, first-use shader work
        scene->Draw();
        window->Swap();
    }
    glFinish();
    const double cpuStart = ProcessCpuSeconds();
    for (auto _ : state) {
        scene->Update(kFrameTime);
        scene->Draw();
        window->Swap();
        glFinish();
        window->PumpEvents();
    }
    const double cpu = ProcessCpuSeconds() - cpuStart;
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["cpu_ms_per_frame"] = cpu * kMsPerSecond / static_cast<double>(state.iterations());
    state.counters["draw_calls"] = scene->renderer().stats().drawCalls;
}
BENCHMARK(BM_SampleFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);

// From nothing to the first finished frame: window and context, shaders, fonts, atlas, meshes,
// first draw.
void BM_TimeToFirstFrame(benchmark::State& state) {
    for (auto _ : state) {
        std::string error;
        auto window = GlWindow::Create({}, &error);
        if (!window) {
            state.SkipWithError(("no GL context: " + error).c_str());
            return;
        }
        auto scene = SampleScene::Create(kW, kH, &error);
        if (!scene) {
            state.SkipWithError(error.c_str());
            return;
        }
        scene->Draw();
        window->Swap();
        glFinish();
        scene.reset();
    }
}
BENCHMARK(BM_TimeToFirstFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

}  // namespace
}  // namespace pl

BENCHMARK_MAIN();
