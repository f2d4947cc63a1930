#pragma once
// Reads and checks the spin wheel's two data files (formats in SpinData.h):
//
//   spin_items.json       [ { "id": 1, "type": 1, "value": 100, "rate": 30 }, ... ]
//   spin_milestones.json  [ { "id": 5, "rewards": [ { "type": 1, "value": 500 } ] }, ... ]
//
// Both are refused whole, with the first fault named as "FILE: PATH: WHY"
// ("data/spin_items.json: [3].rate: is -2; expected 0 or more"), so a broken table never
// pays what its designer did not mean. Beyond the types the rules are: a prize type of
// 1 to 3, an amount of 1 to 1000000 for coins and lives, a rate of 0 to 1000000 with at
// least one slot above 0, at least 2 slots, no skin in the first slot (a skin slot pays
// the slot before it once every skin is owned), milestones by strictly increasing id from
// 1 with the last one above 1, and one reward or more per milestone.
#include <optional>
#include <string>
#include <vector>

#include "home/SpinData.h"

class SpinTable {
public:
    static constexpr int kMaxAmount = 1000000;

    static std::optional<std::vector<SpinItem>> ParseItems(const std::string& text, const std::string& file,
                                                           std::string& error);
    static std::optional<std::vector<SpinMileStone>> ParseMileStones(const std::string& text, const std::string& file,
                                                                     std::string& error);
};
