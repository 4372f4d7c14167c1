// One libFuzzer target; the build names its entry (PL_FUZZ_ENTRY) and its seeds.
#include "FuzzTargets.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    return plumbline::fuzz::PL_FUZZ_ENTRY(data, size);
}
