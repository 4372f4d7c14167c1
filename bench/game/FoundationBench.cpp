// Table lookups once loaded (map lookups, no parse), a whole table load, and the cost of one
// analytics event written to the local event log.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <unistd.h>

#include "core/LevelDataManager.h"
#include "scene/Resources.h"
#include "services/EventLog.h"

namespace plumbline {
namespace {

void BM_LoadedRowLookup(benchmark::State& state) {
    pl::Resources::SetRoots({PLUMBLINE_ASSET_DIR});
    LevelDataManager tables;
    // This untimed call gets the table loaded first, so the loop times lookups alone.
    tables.GetIDData(1);
    int id = 0;
    for (auto _ : state) {
        // Ids cycle through 1 to 16: id 15 asks for row 16, and id 16 wraps back to row 1.
        benchmark::DoNotOptimize(tables.GetIDData(id % 16 + 1));
        ++id;
    }
}
BENCHMARK(BM_LoadedRowLookup);

void BM_LoadLevelOrderTable(benchmark::State& state) {
    pl::Resources::SetRoots({PLUMBLINE_ASSET_DIR});
    for (auto _ : state) {
        // A new manager on each pass keeps rows held by the previous one from being reused; its
        // construction and destruction are timed too.
        LevelDataManager tables;
        benchmark::DoNotOptimize(tables.GetIDData(1));
    }
}
BENCHMARK(BM_LoadLevelOrderTable)->Unit(benchmark::kMicrosecond);

void BM_EventLogAppend(benchmark::State& state) {
    // mkdtemp overwrites the six X's in place, so the template has to be a writable string.
    std::string tmpl = (std::filesystem::temp_directory_path() / "pl-bench-XXXXXX").string();
    const std::filesystem::path dir = mkdtemp(tmpl.data());
    {
        // The inner scope destroys the log before its directory is removed.
        EventLog log;
        if (!log.Open(dir)) {
            state.SkipWithError(log.Error().c_str());
            return;
        }
        // Built once outside the loop, so the timing leaves out making the parameters.
        const EventParams params{{"level", "Level0003"}, {"place", "WWJ_getPayNum"}};
        for (auto _ : state) log.Append("missions", "custom", "RV_start", params);
    }
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_EventLogAppend)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace plumbline

BENCHMARK_MAIN();
