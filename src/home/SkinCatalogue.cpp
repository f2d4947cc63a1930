/*
 * Parses the catalogue and checks its entries in order, stopping at the first broken rule, so
 * fault names one problem and a list comes back only when every check passes.
 */
#include "home/SkinCatalogue.h"

std::optional<std::vector<SkinData>> SkinCatalogue::Read(const std::string& text, int count, std::string& fault) {
    // fault is also the loop's failure flag: text left from an earlier call would reject the first
    // entry.
    fault.clear();
    std::optional<std::vector<SkinData>> list = Utilities::Common::JsonHelper::GetJsonList<SkinData>(text);
    if (!list) {
        fault = "it cannot be read (see the error above)";
        return std::nullopt;
    }
    if (list->size() != static_cast<size_t>(count)) {
        fault = "it has " + std::to_string(list->size()) + " entries, not " + std::to_string(count);
        return std::nullopt;
    }
    // Indexed by type, so slot 0 stays unused; a type is range-checked before it is used as an
    // index.
    bool tabs[4] = {false, false, false, false};
    for (size_t i = 0; i < list->size(); ++i) {
        const SkinData& e = (*list)[i];
        const std::string at = "list[" + std::to_string(i) + "]";
        if (e.id != static_cast<int>(i))
            fault = at + ".id is " + std::to_string(e.id) + ", expected " + std::to_string(i);
        else if (e.type < 1 || e.type > 3)
            fault = at + ".type is " + std::to_string(e.type) + ", expected 1, 2 or 3";
        else if (e.level < 0)
            fault = at + ".level is negative";
        else
            tabs[e.type] = true;
        if (!fault.empty()) return std::nullopt;
    }
    for (int type = 1; type <= 3; ++type)
        if (!tabs[type]) {
            fault = "no skin has type " + std::to_string(type);
            return std::nullopt;
        }
    return list;
}
