/*
 * Turns the text of a reward calendar into a list of days, or into one message about the first
 * thing wrong with it. Parse hands the text to the engine's reader, then ReadDailyDays walks the
 * days and calls ReadDailyReward for each reward. Both report through an optional fault in which
 * empty means success, so each level returns as soon as the one below it finds something. The path
 * to the bad field is built on the way down and joined to the file name only in Parse.
 */
#include "home/DailyRewardTable.h"

#include <nlohmann/json.hpp>

#include "platform/engine/DataError.h"
#include "platform/engine/DataFile.h"

namespace {

// What went wrong and where, as the error names it.
struct DailyTableFault {
    std::string path;
    std::string why;
};

// The match is exact and case-sensitive: "coins" gives an empty result.
std::optional<RewardType> DailyTypeOf(const std::string& name) {
    if (name == "Coins") return RewardType::Coins;
    if (name == "Lives") return RewardType::Lives;
    if (name == "Skins") return RewardType::Skins;
    return std::nullopt;
}

// On a fault `out` may already hold some fields, so the caller must drop it. `extra` is true for
// the rewards after a day's first, which is what bars a skin there.
std::optional<DailyTableFault> ReadDailyReward(const nlohmann::json& json, const std::string& at, bool extra,
                                               Reward& out) {
    if (!json.is_object()) return DailyTableFault{at, "expected an object"};
    for (const auto& [key, value] : json.items())
        if (key != "name" && key != "reward" && key != "amountOrSkinID")
            return DailyTableFault{at + "." + key, "unknown field"};
    if (auto it = json.find("name"); it != json.end()) {
        if (!it->is_string()) return DailyTableFault{at + ".name", "expected a string"};
        out.name = it->get<std::string>();
    }
    auto type = json.find("reward");
    if (type == json.end()) return DailyTableFault{at + ".reward", "missing; expected \"Coins\", \"Lives\" or \"Skins\""};
    // A value that is not a string ends up like an unknown name, so one message covers both and
    // quotes the value through dump(). Calling get<std::string>() on a number would throw instead.
    std::optional<RewardType> t = type->is_string() ? DailyTypeOf(type->get<std::string>()) : std::nullopt;
    if (!t) return DailyTableFault{at + ".reward", "is " + type->dump() + "; expected \"Coins\", \"Lives\" or \"Skins\""};
    if (extra && *t == RewardType::Skins)
        return DailyTableFault{at + ".reward", "an extra reward is coins or lives; only the main reward is a skin"};
    out.reward = *t;
    auto amount = json.find("amountOrSkinID");
    if (amount == json.end()) return DailyTableFault{at + ".amountOrSkinID", "missing"};
    // A fraction is refused even when it is whole: 500 passes, 500.0 does not.
    if (!amount->is_number_integer()) return DailyTableFault{at + ".amountOrSkinID", "is " + amount->dump() + "; expected a whole number"};
    // The range is checked on the wide type, so a number too big for int is refused before the
    // cast further down could change it.
    const long long value = amount->get<long long>();
    if (out.reward == RewardType::Skins) {
        // With kSkinCount at 28, id 27 is the last one accepted.
        if (value < 1 || value >= DailyRewardTable::kSkinCount)
            return DailyTableFault{at + ".amountOrSkinID",
                                   "is " + std::to_string(value) + "; a skin id is 1 to " +
                                       std::to_string(DailyRewardTable::kSkinCount - 1)};
    } else if (value < 1 || value > 1000000) {
        return DailyTableFault{at + ".amountOrSkinID", "is " + std::to_string(value) + "; expected 1 to 1000000"};
    }
    out.amountOrSkinID = static_cast<int>(value);
    return std::nullopt;
}

std::optional<DailyTableFault> ReadDailyDays(const nlohmann::json& root, std::vector<DailyReward>& days) {
    if (!root.is_object()) return DailyTableFault{"", "expected an object with \"days\""};
    for (const auto& [key, value] : root.items())
        if (key != "days") return DailyTableFault{key, "unknown field"};
    auto list = root.find("days");
    if (list == root.end() || !list->is_array()) return DailyTableFault{"days", "missing; expected an array of days"};
    if (list->size() < 2) return DailyTableFault{"days", "has " + std::to_string(list->size()) + " days; expected 2 or more"};
    for (size_t i = 0; i < list->size(); ++i) {
        const nlohmann::json& day = (*list)[i];
        const std::string at = "days[" + std::to_string(i) + "]";
        if (!day.is_object()) return DailyTableFault{at, "expected an object"};
        DailyReward out;
        for (const auto& [key, value] : day.items())
            if (key != "name" && key != "rewards") return DailyTableFault{at + "." + key, "unknown field"};
        if (auto it = day.find("name"); it != day.end()) {
            if (!it->is_string()) return DailyTableFault{at + ".name", "expected a string"};
            out.name = it->get<std::string>();
        }
        auto rewards = day.find("rewards");
        // main() returns rewards.front(), so a day with no rewards must not get into the table.
        if (rewards == day.end() || !rewards->is_array() || rewards->empty())
            return DailyTableFault{at + ".rewards", "missing or empty; expected one reward or more"};
        for (size_t r = 0; r < rewards->size(); ++r) {
            Reward reward;
            if (auto fault = ReadDailyReward((*rewards)[r], at + ".rewards[" + std::to_string(r) + "]", r > 0, reward))
                return fault;
            out.rewards.push_back(reward);
        }
        days.push_back(std::move(out));
    }
    // The list has at least two days here and each has a reward, so back() and main() have
    // something to return. For seven days the path reads days[6].rewards[0].reward.
    if (days.back().main().reward != RewardType::Skins)
        return DailyTableFault{"days[" + std::to_string(days.size() - 1) + "].rewards[0].reward",
                               "the last day is the prize: its main reward must be \"Skins\""};
    return std::nullopt;
}

}  // namespace

// `error` is written only on failure. Test the returned optional, not the string, which after a
// success still holds whatever the caller had in it.
std::optional<std::vector<DailyReward>> DailyRewardTable::Parse(const std::string& text, const std::string& file,
                                                                std::string& error) {
    nlohmann::json root;
    try {
        root = Engine::DataFile::Parse(text, file);  // the guarded reader: depth and number limits
    } catch (const Engine::DataError& e) {
        error = e.what();
        return std::nullopt;
    }
    std::vector<DailyReward> days;
    if (auto fault = ReadDailyDays(root, days)) {
        // An empty path means the root itself is wrong; it is left out so the message has no blank
        // part between file and reason.
        error = file + ": " + (fault->path.empty() ? "" : fault->path + ": ") + fault->why;
        return std::nullopt;
    }
    return days;
}

const char* DailyRewardTable::TypeName(RewardType type) {
    switch (type) {
        case RewardType::Coins: return "Coins";
        case RewardType::Lives: return "Lives";
        case RewardType::Skins: return "Skins";
    }
    return "?";
}
