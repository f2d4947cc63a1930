#pragma once
// One entry of the 28-skin catalogue (assets/data/skins.json), in id order.
#include <string>

#include "core/JsonHelper.h"

struct SkinData {
    int id = 0;        // 0..27, equal to the entry's position in the catalogue
    int type = 0;      // 1 premium (always usable), 2 rescue (tied to `level`), 3 coin (random unlock)
    std::string anim;  // celebration animation; empty: the panel draws one from its own list
    int level = 0;     // for rescue skins the level it belongs to; 0 = none
    int adsCount = 0;  // kept in the data; nothing reads it
};
JSON_RECORD(SkinData, id, type, anim, level, adsCount)
