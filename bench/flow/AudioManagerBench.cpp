// The audio manager's effect pool: playing an effect must not allocate, as effects play on every
// button press and rope snap.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "GameRegistry.h"
#include "audio/AudioComponents.h"
#include "audio/AudioSystem.h"
#include "audio/SilentAudioDevice.h"
#include "presentation/AudioManager.h"
#include "scene/World.h"

namespace {
std::atomic<size_t> gAllocations{0};
}  // namespace

// Counting replacements of the global allocator. GCC cannot see that malloc and free pair up
// through them and warns at every delete.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(size_t n) {
    gAllocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, size_t) noexcept { std::free(p); }

namespace plumbline {
namespace {

constexpr int kClipRate = 22050;
constexpr float kClipSeconds = 0.5f;
constexpr float kFrame = 1.f / 60.f;

void BM_PlaySoundEffect(benchmark::State& state) {
    pl::World world;
    pl::World::SetCurrent(&world);
    pl::RegisterAudioComponents();
    RegisterGame();
    pl::AudioSystem audio(std::make_unique<pl::SilentAudioDevice>());
    world.LoadSceneFromText("objects:\n  - name: AudioManager\n    components: [{AudioManager: {}}]\n", "bench.yaml",
                            "Bench");
    AudioManager* manager = AudioManager::Instance();
    for (const auto& name : PlEnumTable(SoundEffects{}).names()) {
        pl::Asset<pl::AudioClip> clip;
        clip.name = name;
        clip.ptr = pl::AudioClip::FromSamples(name, kClipRate, 1,
                                              std::vector<int16_t>(static_cast<size_t>(kClipRate * kClipSeconds)));
        manager->commonAudioClipList.push_back(clip);
    }
    world.RunUpdate();  // the manager's start: its six sources
    int effect = 0;
    // Warm up: every source has had every clip once.
    for (int i = 0; i < kSoundEffectsCount * AudioManager::kEffectPoolSize; ++i)
        manager->PlaySoundEffect_Coomon(static_cast<SoundEffects>(i % kSoundEffectsCount), 1.f);
    const size_t before = gAllocations.load();
    for (auto _ : state) {
        manager->PlaySoundEffect_Coomon(static_cast<SoundEffects>(effect), 1.f);
        effect = (effect + 1) % kSoundEffectsCount;
        audio.Update(kFrame);
    }
    state.counters["allocs_per_effect"] =
        benchmark::Counter(static_cast<double>(gAllocations.load() - before) / static_cast<double>(state.iterations()));
    world.Clear();
    pl::World::SetCurrent(nullptr);
}
BENCHMARK(BM_PlaySoundEffect);

}  // namespace
}  // namespace plumbline

BENCHMARK_MAIN();
