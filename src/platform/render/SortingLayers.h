#pragma once
// The named sorting layers in drawing order, first drawn first (behind):
// "Background", "Default", "Foreground", "UI" unless the game sets its own list.
// A renderer on a layer that is not in the list draws on "Default" (with one warning
// per unknown name).
#include <set>
#include <string>
#include <vector>

namespace Engine {

class SortingLayers {
public:
    static SortingLayers& Default();

    SortingLayers();
    const std::vector<std::string>& names() const { return mNames; }
    // Replaces the list; "Default" is added at the end when missing.
    void SetNames(std::vector<std::string> names);
    // Position of the layer in drawing order.
    int IndexOf(const std::string& name);
    // Bumped by SetNames, so holders of an index know to look it up again.
    unsigned version() const { return mVersion; }

private:
    std::vector<std::string> mNames;
    std::set<std::string> mWarned;
    unsigned mVersion = 1;
};

}  // namespace Engine
