// Costs the game pays for sound: decoding a music file at load, the per-frame device update,
// and starting an effect on a pool of voices, which must not allocate.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <vector>

#include "audio/AudioClip.h"
#include "audio/AudioDevice.h"
#include "audio/SilentAudioDevice.h"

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

namespace pl {
namespace {

constexpr int kRate = 22050;
constexpr int kMusicSeconds = 20;
constexpr int kEffectPool = 4;  // the game's one-shot pool

std::vector<std::byte> MonoWav(size_t frames) {
    std::vector<std::byte> b;
    auto u32 = [&](uint32_t v) { for (int i = 0; i < 4; ++i) b.push_back(std::byte((v >> (8 * i)) & 0xFF)); };
    auto u16 = [&](uint16_t v) { b.push_back(std::byte(v & 0xFF)); b.push_back(std::byte(v >> 8)); };
    auto id = [&](const char* s) { for (int i = 0; i < 4; ++i) b.push_back(std::byte(s[i])); };
    id("RIFF"); u32(static_cast<uint32_t>(36 + 2 * frames)); id("WAVE");
    id("fmt "); u32(16); u16(1); u16(1); u32(kRate); u32(2 * kRate); u16(2); u16(16);
    id("data"); u32(static_cast<uint32_t>(2 * frames));
    for (size_t i = 0; i < frames; ++i) u16(static_cast<uint16_t>(i * 37));
    return b;
}

std::shared_ptr<AudioClip> Clip(float seconds) {
    return AudioClip::FromSamples("bench", kRate, 1, std::vector<int16_t>(static_cast<size_t>(seconds * kRate)));
}

void BM_DecodeMusicWav(benchmark::State& state) {
    const auto bytes = MonoWav(static_cast<size_t>(kMusicSeconds) * kRate);
    for (auto _ : state) benchmark::DoNotOptimize(AudioClip::FromWav(bytes, "bench", "bench"));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(BM_DecodeMusicWav)->Unit(benchmark::kMillisecond);

// A frame's Update with N voices playing and N one-shots in flight.
void BM_SilentUpdate(benchmark::State& state) {
    SilentAudioDevice device;
    auto clip = Clip(600.0f);
    for (int i = 0; i < state.range(0); ++i) {
        const VoiceId v = device.CreateVoice();
        device.SetClip(v, clip);
        device.SetLoop(v, true);
        device.Play(v);
        device.PlayOneShot(v, clip);
    }
    for (auto _ : state) device.Update(1.0f / 60.0f);
}
BENCHMARK(BM_SilentUpdate)->Arg(6)->Arg(32);

// The effect path: clip, volume and play on the next source of a pool, plus a one-shot; the
// "allocs" counter must read 0.
void BM_PlayEffectOnPool(benchmark::State& state) {
    auto device = AudioDevice::Open(state.range(0) ? AudioBackend::OpenAL : AudioBackend::Silent);
    state.SetLabel(std::string(device->backendName()));
    std::vector<VoiceId> pool;
    for (int i = 0; i < kEffectPool; ++i) pool.push_back(device->CreateVoice());
    const std::shared_ptr<const AudioClip> clips[] = {Clip(0.2f), Clip(0.5f), Clip(1.0f)};
    size_t next = 0, clipIndex = 0;
    auto play = [&] {
        const VoiceId v = pool[next];
        device->SetClip(v, clips[clipIndex]);
        device->SetVolume(v, 0.5f);
        device->Play(v);
        device->PlayOneShot(v, clips[0], 0.5f);
        next = (next + 1) % pool.size();
        clipIndex = (clipIndex + 1) % std::size(clips);
        device->Update(1.0f / 60.0f);
    };
    for (int i = 0; i < 64; ++i) play();  // warm: buffers made, one-shot pool full
    const size_t before = gAllocations.load();
    for (auto _ : state) play();
    state.counters["allocs"] = benchmark::Counter(static_cast<double>(gAllocations.load() - before),
                                                  benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_PlayEffectOnPool)->Arg(0)->Arg(1);

}  // namespace
}  // namespace pl

BENCHMARK_MAIN();
