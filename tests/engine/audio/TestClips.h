#pragma once
// Clips made in code for device tests: their content does not matter, only their length.
#include <cstdlib>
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

// Sets an environment variable for a scope and restores the old value after.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old, had_ = true;
        if (value) setenv(name, value, 1);
        else unsetenv(name);
    }
    ~ScopedEnv() {
        if (had_) setenv(name_, old_.c_str(), 1);
        else unsetenv(name_);
    }

private:
    const char* name_;
    std::string old_;
    bool had_ = false;
};

}  // namespace pl::test
