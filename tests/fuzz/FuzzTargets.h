#pragma once
// Entry points shared by the libFuzzer targets and by the test that replays their seeds and
// kept findings: each feeds one input to a reader the game runs on data from outside (a table,
// a scene, a template, an animation controller, a stored record, a replay file). A reader may
// refuse the input with its data error; anything else escaping, a crash or a sanitizer report
// is a finding.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace plumbline::fuzz {

using Entry = int (*)(const uint8_t* data, size_t size);

int Tables(const uint8_t* data, size_t size);
int Scene(const uint8_t* data, size_t size);
int Template(const uint8_t* data, size_t size);
int Controller(const uint8_t* data, size_t size);
int Records(const uint8_t* data, size_t size);
int Replay(const uint8_t* data, size_t size);

struct Target {
    const char* name;
    Entry entry;
    // Where its seeds come from, under the asset folder, and the file ending they have.
    const char* seedFolder;
    const char* seedEnding;
};

// Every target, by name.
const std::vector<Target>& Targets();

}  // namespace plumbline::fuzz
