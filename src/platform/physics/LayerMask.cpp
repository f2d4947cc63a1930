/*
 * Maps layer names to numbers and masks through a table of 32 strings, where an empty string marks
 * an unnamed layer. Lookups go through Names(), which picks the current world's table or, with no
 * world, a shared default one. SetLayerName writes only to a world's table, so the shared defaults
 * stay constant.
 */
#include "platform/physics/LayerMask.h"

#include <array>

#include "platform/engine/Log.h"
#include "platform/engine/WorldState.h"

namespace Engine {
namespace {

using NameTable = std::array<std::string, LayerMask::kLayerCount>;

NameTable DefaultNames() {
    NameTable t;
    t[0] = "Default";
    t[1] = "Player";
    t[2] = "Platforms";
    t[3] = "OneWayPlatforms";
    t[4] = "MovingPlatforms";
    t[5] = "Items";
    t[6] = "Water";
    return t;
}

// One world's names (kept in its WorldStates).
struct LayerNames {
    NameTable names = DefaultNames();
};

// The reference may point into the current world's state, so use it at once and do not keep it
// across a change of world.
const NameTable& Names() {
    static const NameTable defaults = DefaultNames();
    WorldStates* states = CurrentWorldStates();
    return states ? states->Get<LayerNames>().names : defaults;
}

}  // namespace

int LayerMask::NameToLayer(std::string_view name) {
    // Without this check an empty name would match the first unnamed layer, 7 in the default
    // table.
    if (name.empty()) return -1;
    const NameTable& names = Names();
    for (int i = 0; i < kLayerCount; ++i)
        if (names[static_cast<size_t>(i)] == name) return i;
    return -1;
}

std::string LayerMask::LayerToName(int layer) {
    if (layer < 0 || layer >= kLayerCount) return {};
    return Names()[static_cast<size_t>(layer)];
}

int LayerMask::GetMask(std::initializer_list<std::string_view> names) {
    int mask = 0;
    for (std::string_view n : names) {
        int layer = NameToLayer(n);
        if (layer < 0) {
            Log::Warning("LayerMask::GetMask: no layer is named \"" + std::string(n) + "\"; it adds nothing to the mask");
            continue;
        }
        // With the default names, "Player" and "Water" give 2 | 64 = 66.
        mask |= Of(layer);
    }
    return mask;
}

bool LayerMask::SetLayerName(int layer, std::string name) {
    if (layer < 0 || layer >= kLayerCount) {
        Log::Error("LayerMask::SetLayerName: layer " + std::to_string(layer) + " is outside 0..31");
        return false;
    }
    // An empty name gives -1 here, so any number of layers can be cleared, and giving a layer its
    // present name again is accepted.
    int other = NameToLayer(name);
    if (other >= 0 && other != layer) {
        Log::Error("LayerMask::SetLayerName: \"" + name + "\" already names layer " + std::to_string(other));
        return false;
    }
    WorldStates* states = CurrentWorldStates();
    if (!states) {
        Log::Error("LayerMask::SetLayerName: no world is alive to name layer " + std::to_string(layer) + " in");
        return false;
    }
    states->Get<LayerNames>().names[static_cast<size_t>(layer)] = std::move(name);
    return true;
}

}  // namespace Engine
