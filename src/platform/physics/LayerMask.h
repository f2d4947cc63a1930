#pragma once
// The 32 physics layers by name. A layer mask is an int with bit n set for layer n
// (-1: every layer). Names come from a default table that data can extend with
// SetLayerName; unnamed layers still work by number.
//
// The names are per World, like the physics settings: each world starts with the
// default table, so nothing resets them between worlds. With no world alive the
// lookups answer the default table and SetLayerName refuses with an error.
#include <initializer_list>
#include <string>
#include <string_view>

namespace Engine {

class LayerMask {
public:
    static constexpr int kLayerCount = 32;
    static constexpr int kEverything = -1;
    static constexpr int kNothing = 0;

    // The layer named `name`, or -1 when no layer has that name.
    static int NameToLayer(std::string_view name);
    // The name of `layer`, or "" when it has none (or is outside 0..31).
    static std::string LayerToName(int layer);
    // The mask of the named layers; an unknown name adds nothing and logs a warning.
    static int GetMask(std::initializer_list<std::string_view> names);
    // Mask with only `layer` set (0 outside 0..31).
    static constexpr int Of(int layer) {
        return layer >= 0 && layer < kLayerCount ? static_cast<int>(1u << static_cast<unsigned>(layer)) : 0;
    }
    static constexpr bool Contains(int mask, int layer) { return (mask & Of(layer)) != 0; }

    // Names a layer of the current world (or clears the name with ""). Refuses, with
    // an error, a layer outside 0..31, a name another layer already has, or no world.
    // The default table: 0 "Default", 1 "Player", 2 "Platforms", 3 "OneWayPlatforms",
    // 4 "MovingPlatforms", 5 "Items", 6 "Water".
    static bool SetLayerName(int layer, std::string name);
};

}  // namespace Engine
