// Preference store speed: durable writes (one transaction and log sync each) and reads.
// The store lives under the build directory, not /tmp, so syncs reach a real disk.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/PreferenceStore.h"

namespace {

namespace fs = std::filesystem;

// Keys the game really keeps number in the dozens; reads are measured over this many.
constexpr int kKeyCount = 64;

fs::path BenchDir(const char* name) {
    fs::path dir = fs::path(PLUMBLINE_BINARY_DIR) / "bench-data" / name;
    fs::remove_all(dir);
    return dir;
}

std::vector<std::string> Keys() {
    std::vector<std::string> keys;
    for (int i = 0; i < kKeyCount; ++i) keys.push_back("HouseLock " + std::to_string(i));
    return keys;
}

void BM_SetIntDurable(benchmark::State& state) {
    pl::PreferenceStore store(BenchDir("set-int"));
    if (!store.IsOpen()) {
        state.SkipWithError(store.Error().c_str());
        return;
    }
    const auto keys = Keys();
    int i = 0;
    for (auto _ : state) {
        if (!store.SetInt(keys[i % kKeyCount], i)) state.SkipWithError(store.Error().c_str());
        ++i;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SetIntDurable)->UseRealTime();

void BM_SetStringDurable(benchmark::State& state) {
    pl::PreferenceStore store(BenchDir("set-string"));
    const auto keys = Keys();
    // A record like the game's, changed on every write: SQLite skips writing a value that is
    // already stored, which would measure no sync at all.
    const std::string record = "1/0/1/1/0/0/1/1/0/";
    int i = 0;
    for (auto _ : state) {
        store.SetString(keys[i % kKeyCount], record + std::to_string(i));
        ++i;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SetStringDurable)->UseRealTime();

void BM_GetInt(benchmark::State& state) {
    pl::PreferenceStore store(BenchDir("get-int"));
    const auto keys = Keys();
    for (int i = 0; i < kKeyCount; ++i) store.SetInt(keys[i], i);
    int i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(store.GetInt(keys[i % kKeyCount]));
        ++i;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_GetInt);

void BM_GetIntMissing(benchmark::State& state) {
    pl::PreferenceStore store(BenchDir("get-missing"));
    for (auto _ : state) benchmark::DoNotOptimize(store.GetInt("Skin_SelectedID", -1));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_GetIntMissing);

}  // namespace

BENCHMARK_MAIN();
