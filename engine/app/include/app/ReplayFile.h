#pragma once
// A run's pointer input, frame by frame, so a run seen once can be played again exactly.
// Text format:
//   plumbline-replay 1
//   seed <n>
//   scene <name>
//   f <dt> <down> <held> <up> <x> <y> <touches>     (one line per frame)
//   end <frame count>
#include <optional>
#include <string>
#include <vector>

#include "input/Input.h"

namespace pl {

struct ReplayFrame {
    float dt = 0;
    PointerFrame pointer;
};

struct Replay {
    uint64_t seed = 0;
    std::string scene;
    std::vector<ReplayFrame> frames;
};

class ReplayFile {
public:
    static constexpr const char* kMagic = "plumbline-replay";
    static constexpr int kVersion = 1;

    // Writes the whole replay; returns an error text or empty.
    static std::string Write(const std::string& path, const Replay& r);
    // Reads a replay; a missing, foreign or truncated file gives an error naming the problem.
    static std::optional<Replay> Read(const std::string& path, std::string& error);
};

}  // namespace pl
