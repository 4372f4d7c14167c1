#pragma once
// Clips made in code for device tests: their content does not matter, only their length.
#include <memory>
#include <string>

#include "audio/AudioClip.h"

namespace pl::test {

inline constexpr int kTestClipRate = 8000;

// A mono clip of the given length (rounded to whole frames at kTestClipRate).
inline std::shared_ptr<AudioClip> ClipOfLength(float seconds, const std::string& name = "test") {
    const auto frames = static_cast<size_t>(seconds * kTestClipRate + 0.5f);
    return AudioClip::FromSamples(name, kTestClipRate, 1, std::vector<int16_t>(frames));
}

}  // namespace pl::test
