#pragma once
// The skin catalogue (assets/data/skins.json) checked as the home screen uses it: every
// lookup by id relies on entry i having id i, so a catalogue that breaks that would dress
// models and price skins wrongly and is not used at all. `--check-scenes` applies the
// same check, so a broken catalogue fails there before a player sees it.
#include <optional>
#include <string>
#include <vector>

#include "home/SkinData.h"

class SkinCatalogue {
public:
    // The entries of `text`, or nothing with `fault` saying what is wrong: text that does
    // not read as a list of SkinData, not `count` entries, an id out of place, a type other
    // than 1..3, a negative level, or a type that no skin has.
    static std::optional<std::vector<SkinData>> Read(const std::string& text, int count, std::string& fault);
};
