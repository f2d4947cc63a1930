/*
 * Resolves layer names to drawing positions by a linear search, where the first match wins.
 */
#include "platform/render/SortingLayers.h"

#include <algorithm>

#include "platform/engine/Log.h"

namespace Engine {

SortingLayers& SortingLayers::Default() {
    static SortingLayers layers;
    return layers;
}

SortingLayers::SortingLayers() : mNames{"Background", "Default", "Foreground", "UI"} {}

void SortingLayers::SetNames(std::vector<std::string> names) {
    // IndexOf ends its fallback by looking up "Default", so without this entry it would call
    // itself without end.
    if (std::find(names.begin(), names.end(), "Default") == names.end()) names.push_back("Default");
    mNames = std::move(names);
    // A name still unknown under the new list warns once again.
    mWarned.clear();
    ++mVersion;
}

int SortingLayers::IndexOf(const std::string& name) {
    for (size_t i = 0; i < mNames.size(); ++i)
        if (mNames[i] == name) return static_cast<int>(i);
    if (mWarned.insert(name).second) Log::Warning("sorting layer \"" + name + "\" is not in the list; drawing it on \"Default\"");
    // With the initial list this gives 1.
    return IndexOf("Default");
}

}  // namespace Engine
