#pragma once
// The spin wheel's data: its slots (assets/data/spin_items.json) and its milestones
// (assets/data/spin_milestones.json), read and checked by SpinTable.
//
// Prize types are plain integers shared by slots and milestone rewards: 1 coins, 2 lives,
// 3 a skin (a random skin not owned yet; the value is not used). Arrays of pictures by
// prize type are indexed with type - 1.
#include <vector>

namespace SpinPrize {
inline constexpr int kCoins = 1;
inline constexpr int kLives = 2;
inline constexpr int kSkin = 3;
}  // namespace SpinPrize

// One slot of the wheel. Slots are listed in their order around the wheel, counter-
// clockwise from the pointer: slot 0 is under the pointer when the panel is made.
struct SpinItem {
    int id = 0;     // identifier in the data; not used by the code
    int type = 0;   // prize type
    int value = 0;  // coins or lives won (not used for a skin)
    int rate = 0;   // relative weight of the slot in the draw; 0 never wins
};

// One reward of a milestone.
struct RewardInfo {
    int type = 0;   // prize type
    int value = 0;  // amount (not used for a skin)
};

// One milestone: reached when the total spin count equals `id`. The first reward is its
// headline; milestones are listed by increasing id, and the last id is the bar's length.
struct SpinMileStone {
    int id = 0;
    std::vector<RewardInfo> rewards;  // one or more
};
