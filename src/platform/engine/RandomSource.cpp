/*
 * Generates pseudo-random numbers from a four-word state: Seed fills it, Next advances it, and the
 * ranged draws are built on Next. Equal seeds give equal sequences.
 */
#include "platform/engine/RandomSource.h"

#include <chrono>

namespace Engine {
namespace {

uint64_t SplitMix(uint64_t& x) {
    uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

// k must be 1 to 63, as a shift by 64 is undefined.
uint64_t Rotl(uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }

}  // namespace

void RandomSource::Seed(uint64_t seed) {
    // SplitMix advances `seed` on each call, so the four words come from different inputs.
    for (auto& s : mState) s = SplitMix(seed);
}

// xoshiro256** : small, fast and statistically sound for a game.
uint64_t RandomSource::Next() {
    uint64_t result = Rotl(mState[1] * 5, 7) * 9;
    uint64_t t = mState[1] << 17;
    mState[2] ^= mState[0];
    mState[3] ^= mState[1];
    mState[1] ^= mState[2];
    mState[0] ^= mState[3];
    mState[2] ^= t;
    mState[3] = Rotl(mState[3], 45);
    return result;
}

int RandomSource::Range(int min, int max) {
    // An empty or reversed range returns min without using up a draw.
    if (max <= min) return min;
    // Widened first because the full int range spans 4294967295, too much for an int.
    uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(max) - min);
    // Rejection keeps the draw exactly uniform for any span.
    uint64_t limit = UINT64_MAX - (UINT64_MAX % span);
    uint64_t r;
    do { r = Next(); } while (r >= limit);
    // max is excluded: Range(1, 7) gives 1 to 6.
    return static_cast<int>(min + static_cast<int64_t>(r % span));
}

float RandomSource::Value() {
    // 24 bits over 2^24 - 1 so that both 0 and 1 can come out.
    return static_cast<float>(Next() >> 40) / static_cast<float>((1u << 24) - 1);
}

float RandomSource::Range(float min, float max) { return min + (max - min) * Value(); }

RandomSource& Random::Global() {
    static RandomSource source(static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
    return source;
}

}  // namespace Engine
