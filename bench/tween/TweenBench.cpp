// One frame of many running tweens. The target is 10 000 tweens advanced in under 1 ms.
#include <benchmark/benchmark.h>

#include <vector>

#include "scene/World.h"
#include "tween/TweenEngine.h"
#include "tween/Tweens.h"

namespace pl {
namespace {

constexpr int kTweens = 10000;
constexpr float kFrame = 1.f / 60.f;

// Endless yoyo moves, one per object, as a busy scene would have them.
void BM_MoveTweensOneFrame(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    World world;
    TweenEngine engine;
    TweenEngine::SetCurrent(&engine);
    for (int i = 0; i < n; ++i) {
        Transform& t = world.CreateObject("Mover")->transform();
        Tweens::Move(t, {1, 2, 3}, 1 + static_cast<float>(i % 7) * 0.1f).SetLoops(-1, LoopType::Yoyo);
    }
    engine.Update(kFrame, kFrame);  // start them all: start values are read once
    for (auto _ : state) engine.Update(kFrame, kFrame);
    state.SetItemsProcessed(state.iterations() * n);
    TweenEngine::SetCurrent(nullptr);
}
BENCHMARK(BM_MoveTweensOneFrame)->Arg(kTweens)->Unit(benchmark::kMicrosecond);

// Plain float tweens through getter and setter.
void BM_FloatTweensOneFrame(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    World world;
    TweenEngine engine;
    TweenEngine::SetCurrent(&engine);
    GameObject* owner = world.CreateObject("Owner");
    std::vector<float> values(n, 0.f);
    for (int i = 0; i < n; ++i) {
        float* v = &values[i];
        Tweens::To(*owner, [v] { return *v; }, [v](float x) { *v = x; }, 1.f, 2).SetLoops(-1, LoopType::Restart);
    }
    engine.Update(kFrame, kFrame);
    for (auto _ : state) engine.Update(kFrame, kFrame);
    benchmark::DoNotOptimize(values.data());
    state.SetItemsProcessed(state.iterations() * n);
    TweenEngine::SetCurrent(nullptr);
}
BENCHMARK(BM_FloatTweensOneFrame)->Arg(kTweens)->Unit(benchmark::kMicrosecond);

// The same number of tweens grouped ten to an endless sequence.
void BM_SequencesOneFrame(benchmark::State& state) {
    constexpr int kPerSequence = 10;
    const int n = static_cast<int>(state.range(0));
    World world;
    TweenEngine engine;
    TweenEngine::SetCurrent(&engine);
    for (int s = 0; s < n / kPerSequence; ++s) {
        Transform& t = world.CreateObject("Mover")->transform();
        SequenceHandle seq = Tweens::Sequence();
        for (int i = 0; i < kPerSequence; ++i) seq.Append(Tweens::LocalMoveX(t, static_cast<float>(i), 0.1f));
        seq.SetLoops(-1, LoopType::Yoyo);
    }
    engine.Update(kFrame, kFrame);
    for (auto _ : state) engine.Update(kFrame, kFrame);
    state.SetItemsProcessed(state.iterations() * n);
    TweenEngine::SetCurrent(nullptr);
}
BENCHMARK(BM_SequencesOneFrame)->Arg(kTweens)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace pl

BENCHMARK_MAIN();
