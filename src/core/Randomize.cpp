#include "core/Randomize.h"

#include <climits>
#include <cstddef>
#include <cstdint>

#include "platform/engine/RandomSource.h"

namespace Utilities::Common {

int Randomize::GetRandomIndexOfChances(const std::vector<int>& chances) {
    // Sums in 64 bits: many large weights must not overflow; the draw itself is limited to int.
    int64_t total = 0;
    for (int chance : chances) total += chance;
    if (total > INT_MAX) total = INT_MAX;
    // Range returns its min when total <= 0, so r is 0 then and the walk below finds nothing.
    const int r = Engine::Random::Range(0, static_cast<int>(total));
    int64_t sum = 0;
    for (size_t i = 0; i < chances.size(); ++i) {
        if (chances[i] <= 0) continue;
        sum += chances[i];
        if (r < sum) return static_cast<int>(i);
    }
    return 0;
}

}  // namespace Utilities::Common
