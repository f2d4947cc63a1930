#pragma once
// A value picked uniformly between two constants each time it is used (a particle's
// start lifetime, speed, size...). min == max gives a constant.
#include "platform/engine/RandomSource.h"

namespace Engine {

struct RandomRange {
    float min = 0.0f;
    float max = 0.0f;

    constexpr RandomRange() = default;
    constexpr RandomRange(float constant) : min(constant), max(constant) {}  // NOLINT: a constant is a range
    constexpr RandomRange(float lo, float hi) : min(lo), max(hi) {}
    constexpr bool operator==(const RandomRange&) const = default;

    float Pick(RandomSource& random) const { return min == max ? min : random.Range(min, max); }
};

}  // namespace Engine
