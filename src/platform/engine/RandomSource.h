#pragma once
// A small seeded pseudo-random generator whose draws are the same on every build
// (the standard distributions are not), so replays and seeded headless runs repeat.
#include <cstdint>

namespace Engine {

class RandomSource {
public:
    explicit RandomSource(uint64_t seed = 0x9E3779B97F4A7C15ull) { Seed(seed); }

    void Seed(uint64_t seed);
    uint64_t Next();  // 64 random bits
    // Uniform integer with min <= result < max; returns min when max <= min.
    int Range(int min, int max);
    // Uniform float with min <= result <= max, both ends reachable.
    float Range(float min, float max);
    // Uniform float in [0, 1].
    float Value();

private:
    uint64_t mState[4];
};

// The process-wide random source of the engine (particles, shakes, the game's
// weighted picks). Seeded from the clock at start, or with --seed.
class Random {
public:
    static RandomSource& Global();
    static void InitState(uint64_t seed) { Global().Seed(seed); }
    static int Range(int min, int max) { return Global().Range(min, max); }
    static float Range(float min, float max) { return Global().Range(min, max); }
    static float Value() { return Global().Value(); }
};

}  // namespace Engine
