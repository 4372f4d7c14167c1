#pragma once
// The process's deterministic random source; seeded from --seed so headless runs repeat.
#include <cstdint>
#include <random>

namespace pl {

class Random {
public:
    static void Seed(uint64_t seed) { engine().seed(seed); }
    // Integer in [minInclusive, maxExclusive); returns min when the range is empty.
    static int Range(int minInclusive, int maxExclusive) {
        if (maxExclusive <= minInclusive) return minInclusive;
        std::uniform_int_distribution<int> d(minInclusive, maxExclusive - 1);
        return d(engine());
    }
    // Float in [min, max].
    static float Range(float min, float max) {
        if (max <= min) return min;
        std::uniform_real_distribution<float> d(min, max);
        return d(engine());
    }
    static float value() { return Range(0.f, 1.f); }

private:
    static std::mt19937_64& engine() {
        static std::mt19937_64 e(0);
        return e;
    }
};

}  // namespace pl
