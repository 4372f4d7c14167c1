// Every fuzz target's seeds (the asset files of its kind) and kept findings (corpus/<target>/)
// run through the target as the fuzzer would: nothing may crash, escape its reader, or trip
// a sanitizer. The fuzzers themselves run from `make fuzz`.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "FuzzTargets.h"

namespace plumbline::fuzz {
namespace {

namespace fs = std::filesystem;

std::string ReadAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

int Feed(const Target& t, const fs::path& dir, const std::string& ending) {
    int fed = 0;
    if (!fs::exists(dir)) return 0;
    for (const auto& e : fs::recursive_directory_iterator(dir)) {
        if (!e.is_regular_file()) continue;
        if (!ending.empty() && e.path().extension() != ending) continue;
        const std::string text = ReadAll(e.path());
        SCOPED_TRACE(e.path().string());
        t.entry(reinterpret_cast<const uint8_t*>(text.data()), text.size());
        ++fed;
    }
    return fed;
}

class FuzzSeeds : public ::testing::TestWithParam<Target> {};

TEST_P(FuzzSeeds, EverySeedAndKeptFindingIsReadWithoutACrash) {
    const Target& t = GetParam();
    int fed = Feed(t, fs::path(PLUMBLINE_FUZZ_CORPUS_DIR) / t.name, "");
    if (*t.seedFolder) fed += Feed(t, fs::path(PLUMBLINE_ASSET_DIR) / t.seedFolder, t.seedEnding);
    EXPECT_GT(fed, 0) << "no seeds for " << t.name;
}

INSTANTIATE_TEST_SUITE_P(Targets, FuzzSeeds, ::testing::ValuesIn(Targets()),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace plumbline::fuzz
