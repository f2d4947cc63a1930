#pragma once
// Weighted random picks from the platform's global random source.
#include <vector>

namespace Utilities::Common {

class Randomize {
public:
    // Index drawn with probability chances[i] / total, where total is the sum of every entry.
    // Draws r with 0 <= r < total from Engine::Random and returns the first index whose
    // running sum of positive entries exceeds r; entries of 0 or below are never picked.
    // Returns 0 when no entry is positive, an empty list included (so check for that).
    // Negative entries lower the total, which favours the first positive entries: {-5, 5, 5}
    // always gives 1.
    static int GetRandomIndexOfChances(const std::vector<int>& chances);
};

}  // namespace Utilities::Common
