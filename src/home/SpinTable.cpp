/*
 * Turns the text of the wheel's two JSON tables into typed lists, or into one error line naming
 * the file and field. Both public parsers take the same path: SpinParseArray reads the text and
 * requires an array, a reader walks its entries, and SpinErrorText joins the file name to what
 * went wrong. The helpers return an empty optional when all is well and a fault otherwise, so the
 * first fault ends the reading. A caller gets a complete, checked list or nothing.
 */
#include "home/SpinTable.h"

#include <algorithm>
#include <initializer_list>

#include <nlohmann/json.hpp>

#include "platform/engine/DataError.h"
#include "platform/engine/DataFile.h"

namespace {

// One fault in a table. The path points at the entry or field, such as "[3].rate", and is empty
// when the fault concerns the whole table.
struct SpinTableFault {
    std::string path;
    std::string why;
};

// Refuses fields outside the known list, so a misspelt optional field is reported and not silently
// ignored: "valeu" in slot 3 gives "[3].valeu: unknown field".
std::optional<SpinTableFault> SpinUnknownKeys(const nlohmann::json& object, const std::string& at,
                                              std::initializer_list<const char*> known) {
    for (const auto& [key, value] : object.items()) {
        bool ok = false;
        for (const char* k : known) ok = ok || key == k;
        if (!ok) return SpinTableFault{at + "." + key, "unknown field"};
    }
    return std::nullopt;
}

// A required whole number within [min, max].
std::optional<SpinTableFault> SpinInt(const nlohmann::json& object, const std::string& at, const char* key, long long min,
                                      long long max, const std::string& range, int& out) {
    const std::string path = at + "." + key;
    auto it = object.find(key);
    if (it == object.end()) return SpinTableFault{path, "missing"};
    // A number written with a decimal point, such as 5.0, is not an integer to the JSON library
    // and is refused as well.
    if (!it->is_number_integer()) return SpinTableFault{path, "is " + it->dump() + "; expected a whole number"};
    // An unsigned number can be too large for a signed one, and a plain cast could turn it
    // negative. Capping it at 2^62 first keeps it large and positive, so the range check below
    // rejects it as too big.
    const long long v = it->is_number_unsigned() ? static_cast<long long>(std::min<unsigned long long>(
                                                        it->get<unsigned long long>(), 1ull << 62))
                                                  : it->get<long long>();
    if (v < min || v > max) return SpinTableFault{path, "is " + std::to_string(v) + "; expected " + range};
    // Written only after every check has passed, so a fault leaves the caller's value as it was.
    out = static_cast<int>(v);
    return std::nullopt;
}

// Type and amount of a prize (a slot or a milestone reward).
std::optional<SpinTableFault> SpinPrizeOf(const nlohmann::json& object, const std::string& at, int& type, int& value) {
    // The type is read first because it decides whether an amount is required and from what
    // minimum. A missing type is therefore reported before any fault in the amount.
    if (auto f = SpinInt(object, at, "type", 1, 3, "1 (coins), 2 (lives) or 3 (a skin)", type)) return f;
    if (type == SpinPrize::kSkin) {
        // The amount of a skin is not used; it may be left out.
        value = 0;
        if (object.contains("value"))
            return SpinInt(object, at, "value", 0, SpinTable::kMaxAmount, "0 to " + std::to_string(SpinTable::kMaxAmount),
                           value);
        return std::nullopt;
    }
    return SpinInt(object, at, "value", 1, SpinTable::kMaxAmount, "1 to " + std::to_string(SpinTable::kMaxAmount), value);
}

// Text the reader refuses ends here with the exception's own message as the error. Valid JSON
// whose root is not an array is refused too, so the readers can index the root by position.
std::optional<nlohmann::json> SpinParseArray(const std::string& text, const std::string& file, std::string& error) {
    nlohmann::json root;
    try {
        root = Engine::DataFile::Parse(text, file);  // the guarded reader: depth and number limits
    } catch (const Engine::DataError& e) {
        error = e.what();
        return std::nullopt;
    }
    if (!root.is_array()) {
        error = file + ": expected an array of objects";
        return std::nullopt;
    }
    return root;
}

std::string SpinAt(size_t i) { return "[" + std::to_string(i) + "]"; }

std::optional<SpinTableFault> SpinReadItems(const nlohmann::json& root, std::vector<SpinItem>& items) {
    if (root.size() < 2) return SpinTableFault{"", "has " + std::to_string(root.size()) + " slots; expected 2 or more"};
    // Tracks whether some slot has a rate above 0. Single rates of 0 are accepted, but a table of
    // nothing but zeros would leave SpinPanel::StartTurn no slot to draw.
    bool anyWins = false;
    for (size_t i = 0; i < root.size(); ++i) {
        const nlohmann::json& slot = root[i];
        const std::string at = SpinAt(i);
        if (!slot.is_object()) return SpinTableFault{at, "expected an object"};
        if (auto f = SpinUnknownKeys(slot, at, {"id", "type", "value", "rate"})) return f;
        SpinItem item;
        // The id is optional here and may be negative; it is checked only when present. Slots are
        // known by their position in the array, which must match the order of the wheel's items.
        if (slot.contains("id"))
            if (auto f = SpinInt(slot, at, "id", -SpinTable::kMaxAmount, SpinTable::kMaxAmount, "a whole number", item.id))
                return f;
        if (auto f = SpinPrizeOf(slot, at, item.type, item.value)) return f;
        if (i == 0 && item.type == SpinPrize::kSkin)
            return SpinTableFault{at + ".type",
                                  "the first slot is not a skin: a skin slot pays the slot before it once every skin "
                                  "is owned"};
        if (auto f = SpinInt(slot, at, "rate", 0, SpinTable::kMaxAmount, "0 to " + std::to_string(SpinTable::kMaxAmount),
                             item.rate))
            return f;
        anyWins = anyWins || item.rate > 0;
        items.push_back(item);
    }
    if (!anyWins) return SpinTableFault{"[0].rate", "every rate is 0; at least one slot must be able to win"};
    return std::nullopt;
}

std::optional<SpinTableFault> SpinReadMileStones(const nlohmann::json& root, std::vector<SpinMileStone>& out) {
    if (root.empty()) return SpinTableFault{"", "has no milestones; expected 1 or more"};
    for (size_t i = 0; i < root.size(); ++i) {
        const nlohmann::json& m = root[i];
        const std::string at = SpinAt(i);
        if (!m.is_object()) return SpinTableFault{at, "expected an object"};
        if (auto f = SpinUnknownKeys(m, at, {"id", "rewards"})) return f;
        SpinMileStone stone;
        // Ids must rise strictly: after a milestone at 5 the next must be 6 or more, and the first
        // must be at least 1. This rules out duplicates, so a spin count matches at most one
        // milestone, and it makes the last entry the largest, which SpinPanel takes as the bar's
        // length.
        const int after = out.empty() ? 0 : out.back().id;
        if (auto f = SpinInt(m, at, "id", after + 1, SpinTable::kMaxAmount,
                             out.empty() ? "1 or more" : "more than the previous milestone's " + std::to_string(after),
                             stone.id))
            return f;
        auto rewards = m.find("rewards");
        if (rewards == m.end() || !rewards->is_array() || rewards->empty())
            return SpinTableFault{at + ".rewards", "missing or empty; expected one reward or more"};
        for (size_t r = 0; r < rewards->size(); ++r) {
            const nlohmann::json& reward = (*rewards)[r];
            // Nested paths build on the milestone's own, so a fault in the first reward of the
            // third milestone reads "[2].rewards[0].type".
            const std::string rat = at + ".rewards" + SpinAt(r);
            if (!reward.is_object()) return SpinTableFault{rat, "expected an object"};
            if (auto f = SpinUnknownKeys(reward, rat, {"type", "value"})) return f;
            RewardInfo info;
            if (auto f = SpinPrizeOf(reward, rat, info.type, info.value)) return f;
            stone.rewards.push_back(info);
        }
        out.push_back(std::move(stone));
    }
    // SpinPanel divides by the last id minus 1, so a last id of 1 would divide by zero. As ids
    // rise from 1, this can only happen with a single milestone.
    if (out.back().id < 2)
        return SpinTableFault{SpinAt(out.size() - 1) + ".id", "is 1; the last milestone is the bar's length, 2 or more"};
    return std::nullopt;
}

// Gives "data/spin_items.json: [3].rate: missing" for a field, and leaves the middle part out when
// the path is empty.
std::string SpinErrorText(const std::string& file, const SpinTableFault& f) {
    return file + ": " + (f.path.empty() ? "" : f.path + ": ") + f.why;
}

}  // namespace

std::optional<std::vector<SpinItem>> SpinTable::ParseItems(const std::string& text, const std::string& file,
                                                           std::string& error) {
    std::optional<nlohmann::json> root = SpinParseArray(text, file, error);
    if (!root) return std::nullopt;
    // Filled entry by entry and dropped if a later entry is faulty, so a half-read table never
    // reaches the caller.
    std::vector<SpinItem> items;
    if (auto f = SpinReadItems(*root, items)) {
        error = SpinErrorText(file, *f);
        return std::nullopt;
    }
    return items;
}

// Follows the same steps as ParseItems and, like it, writes error only on failure.
// SpinPanel::Usable depends on that, as it takes an empty error to mean that both lists are there.
std::optional<std::vector<SpinMileStone>> SpinTable::ParseMileStones(const std::string& text, const std::string& file,
                                                                     std::string& error) {
    std::optional<nlohmann::json> root = SpinParseArray(text, file, error);
    if (!root) return std::nullopt;
    std::vector<SpinMileStone> stones;
    if (auto f = SpinReadMileStones(*root, stones)) {
        error = SpinErrorText(file, *f);
        return std::nullopt;
    }
    return stones;
}
