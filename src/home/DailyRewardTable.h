#pragma once
// The daily reward's calendar as data (assets/data/daily_rewards.json): one entry per
// consecutive day, in order. A day's first reward is its main one; the further entries
// are extras, paid only on a skin day. The last day is the calendar's prize: its main
// reward is a skin.
//
//   { "days": [ { "name": "Day 1", "rewards": [ { "reward": "Coins", "amountOrSkinID": 500 } ] },
//               ...
//               { "name": "Day 7", "rewards": [ { "reward": "Skins", "amountOrSkinID": 21 },
//                                               { "reward": "Coins", "amountOrSkinID": 3000 } ] } ] }
//
// `name` is a label for editing only. Parse() checks every field and names the first bad
// one (file, then "days[2].rewards[0].amountOrSkinID"), so a broken table is refused
// whole rather than paying something the designer did not mean.
#include <optional>
#include <string>
#include <vector>

enum class RewardType { Coins = 0, Lives = 1, Skins = 2 };

struct Reward {
    std::string name;  // editing label
    RewardType reward = RewardType::Coins;
    int amountOrSkinID = 0;  // coins or lives, or the skin id for Skins
};

struct DailyReward {
    std::string name;  // editing label
    std::vector<Reward> rewards;  // [0] the main reward; extras only count on a skin day
    const Reward& main() const { return rewards.front(); }
};

class DailyRewardTable {
public:
    // Skin ids a skin day may name: 1 to kSkinCount - 1 (skin 0 is every player's).
    static constexpr int kSkinCount = 28;

    // The days of `text`, or nothing with `error` set to "FILE: PATH: WHY".
    static std::optional<std::vector<DailyReward>> Parse(const std::string& text, const std::string& file,
                                                         std::string& error);
    // "Coins", "Lives" or "Skins".
    static const char* TypeName(RewardType type);
};
