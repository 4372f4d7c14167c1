// Scene loading, routine resumption and idle-frame cost of the object model.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

#include "scene/ComponentRegistry.h"
#include "scene/GameObject.h"
#include "scene/Reflect.h"
#include "scene/Resources.h"
#include "scene/World.h"
#include "time/Behaviour.h"
#include "time/Time.h"

namespace pl {
namespace {

// Component that fills the benchmark scenes and supplies the routine resumed by BM_ResumeRoutines.
// The names given in Describe are the keys that SceneOf writes, so renaming a field means changing
// both.
class Spinner : public Behaviour {
    PL_COMPONENT(Spinner)
public:
    float speed = 1;
    Vec3 axis{0, 1, 0};
    Ref<Transform> target;
    void Describe(Reflect& r) override {
        r.Field("speed", speed);
        r.Field("axis", axis);
        r.Field("target", target);
    }
    // Has no end, so the number of live routines stays the same through the whole measured loop.
    Routine Loop() {
        for (;;) co_await NextFrame();
    }
};

// Each group is one parent and four children, so the count is rounded down to a multiple of five:
// 500 gives 100 groups, and 503 gives the same 500 objects. Each Spinner's target names its own
// group's parent.
std::string SceneOf(int objects) {
    std::ostringstream s;
    s << "objects:\n";
    const int groups = objects / 5;
    for (int g = 0; g < groups; ++g) {
        s << "  - name: G" << g << "\n    position: [" << g << ", 0, 0]\n    children:\n";
        for (int c = 0; c < 4; ++c)
            s << "      - name: C" << c << "\n        rotation: [0, " << c * 10
              << ", 0]\n        components:\n          - Spinner: {speed: 2.5, axis: [0, 1, 0], target: \"@G" << g
              << "\"}\n";
    }
    return s.str();
}

void BM_LoadScene(benchmark::State& state) {
    ComponentRegistry::Instance().Register<Spinner>();
    const std::string text = SceneOf(static_cast<int>(state.range(0)));
    World w;
    // The text is built before the loop, so the loading alone is timed. The same World takes the
    // scene again on each pass.
    for (auto _ : state) {
        auto err = w.LoadSceneFromText(text, "bench.yaml", "Bench");
        if (err) state.SkipWithError(err->c_str());
    }
    state.counters["objects"] = static_cast<double>(w.objectCount());
}
BENCHMARK(BM_LoadScene)->Arg(500)->Unit(benchmark::kMillisecond);

// A scene file opened again (a level retried): the parse is cached, objects are built anew.
void BM_LoadSceneFile(benchmark::State& state) {
    ComponentRegistry::Instance().Register<Spinner>();
    namespace fs = std::filesystem;
    // The process id keeps two runs at the same time out of each other's folder.
    fs::path dir = fs::temp_directory_path() / ("pl_bench_" + std::to_string(::getpid()));
    fs::create_directories(dir / "Scenes");
    // The temporary stream closes at the end of this statement, so the file is complete before the
    // first load reads it.
    std::ofstream(dir / "Scenes" / "Bench.yaml") << SceneOf(static_cast<int>(state.range(0)));
    Resources::SetRoots({dir.string()});
    World w;
    for (auto _ : state) {
        auto err = w.LoadSceneNow("Bench");
        if (err) state.SkipWithError(err->c_str());
    }
    state.counters["objects"] = static_cast<double>(w.objectCount());
    fs::remove_all(dir);
}
BENCHMARK(BM_LoadSceneFile)->Arg(500)->Unit(benchmark::kMillisecond);

void BM_ResumeRoutines(benchmark::State& state) {
    ComponentRegistry::Instance().Register<Spinner>();
    World w;
    Time::Reset();
    const int n = static_cast<int>(state.range(0));
    // One object for every ten routines: 10000 makes 1000 objects.
    for (int i = 0; i < n / 10; ++i) {
        auto* s = w.CreateObject("s")->AddComponent<Spinner>();
        for (int k = 0; k < 10; ++k) s->StartRoutine(s->Loop());
    }
    for (auto _ : state) {
        Time::BeginFrame(1.f / 60.f);
        RoutineScheduler::Current().Update();
    }
    state.counters["routines"] = static_cast<double>(RoutineScheduler::Current().routineCount());
    // The scheduler is not owned by this function, so its routines are dropped here, while the
    // objects in w that they run on still exist.
    RoutineScheduler::Current().Clear();
}
BENCHMARK(BM_ResumeRoutines)->Arg(10000)->Unit(benchmark::kMicrosecond);

void BM_IdleFrame(benchmark::State& state) {
    ComponentRegistry::Instance().Register<Spinner>();
    World w;
    w.LoadSceneFromText(SceneOf(500), "bench.yaml", "Bench");
    for (auto _ : state) {
        // The world's share of App::Frame in the same order, with exactly one fixed step per pass
        // and no systems, routines or tweens.
        w.RunFixedUpdate();
        w.RunUpdate();
        w.RunLateUpdate();
        w.EndFrame();
    }
}
BENCHMARK(BM_IdleFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace pl

BENCHMARK_MAIN();
