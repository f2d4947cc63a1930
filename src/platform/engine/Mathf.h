#pragma once
// Angle constants for every module. Rotations are kept in degrees (transforms, rigidbodies,
// joints, level data, animation) and turned into radians only where a maths or physics
// library call wants them: `degrees * Mathf::Deg2Rad`, `radians * Mathf::Rad2Deg`.
#include <cstdint>
#include <limits>
#include <numbers>

namespace Engine::Mathf {

inline constexpr float Pi = std::numbers::pi_v<float>;
inline constexpr float TwoPi = 2.0f * Pi;
// The floats nearest to pi / 180 and 180 / pi: computed in double and rounded once (180.0f / Pi
// would be a float step off, Pi itself being rounded).
inline constexpr float Deg2Rad = static_cast<float>(std::numbers::pi / 180.0);
inline constexpr float Rad2Deg = static_cast<float>(180.0 / std::numbers::pi);

// a + b, held at the int range instead of wrapping: counts of coins, points and lives
// come from the store, data and remote values, and must never overflow.
inline constexpr int SaturatingAdd(int a, int b) {
    const int64_t sum = static_cast<int64_t>(a) + b;
    if (sum > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    if (sum < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
    return static_cast<int>(sum);
}

}  // namespace Engine::Mathf
