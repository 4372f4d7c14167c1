// The claw machine's physics step once it is filled: 25 balls in a heap in the cabinet, the
// claw hanging from its cable, the zone under the carriage. One fixed step of the running scene.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "GameRegistry.h"
#include "app/App.h"
#include "core/GameData.h"
#include "input/Input.h"
#include "physics/PhysicsSystem.h"
#include "scene/World.h"
#include "time/Time.h"

namespace plumbline {
namespace {

constexpr float kFrame = 1.f / 60.f;
constexpr int kFillFrames = 5 * 60;  // filled, the obstacle gone and the heap spread
constexpr const char* kLasting = R"(objects:
  - name: GameData
    components: [GameData: {}]
  - name: GameBridge
    components: [{GameBridge: {sDK_Event: "@GameBridge:SDK_Event"}}, {SDK_Event: {}}]
  - name: LoadSceneManager
    components: [LoadSceneManager: {}]
)";

void BM_FilledClawMachineStep(benchmark::State& state) {
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "pl_bench_claw";
    std::filesystem::create_directories(dir);
    pl::App app("Plumbline", "bench");
    pl::AppOptions o;
    o.headless = true;
    o.dataDir = dir.string();
    app.SetOptions(o);
    RegisterGame();
    std::string err;
    if (!app.Boot(err)) {
        state.SkipWithError(err.c_str());
        return;
    }
    app.world().LoadSceneFromText(kLasting, "Lasting.yaml", "Lasting");
    app.Frame(kFrame);
    if (auto e = app.world().LoadSceneNow("Game_wwj")) {
        state.SkipWithError(e->c_str());
        return;
    }
    for (int i = 0; i < kFillFrames; ++i) {
        pl::Input::BeginFrame();
        app.Frame(kFrame);
    }
    pl::PhysicsSystem* physics = pl::PhysicsSystem::Current();
    if (!physics) {
        state.SkipWithError("no physics system");
        return;
    }
    for (auto _ : state) physics->FixedStep(pl::Time::fixedDeltaTime());
    app.world().Clear();
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_FilledClawMachineStep)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace plumbline

BENCHMARK_MAIN();
