#pragma once
// The engine's samples: scenes built in code that show one platform module each, run by
// `stickduo --sample NAME`. They stand on the platform alone (no game headers) and live
// in their own library, linked into the game binary only, so the game's scenes never see
// their component types: those register into a scene's registry only when a sample runs.
#include <span>
#include <string>
#include <vector>

#include "platform/engine/ComponentRegistry.h"

namespace Engine {

class World;

struct SampleEntry {
    const char* name;             // the --sample NAME
    void (*build)(World& world);  // builds the sample into the current scene
    bool physicsDebugDraw;        // its bodies have no sprites: draw the physics shapes
};

struct SampleTable {
    std::span<const SampleEntry> entries;
    // The component types the samples use, for SceneLoader and data-bound events.
    const ComponentCatalogue* components = nullptr;

    // nullptr when no sample has that name.
    const SampleEntry* Find(const std::string& name) const {
        for (const auto& e : entries)
            if (name == e.name) return &e;
        return nullptr;
    }
    std::vector<std::string> Names() const {
        std::vector<std::string> out;
        for (const auto& e : entries) out.emplace_back(e.name);
        return out;
    }
};

// Every sample, in the order the usage text lists them.
const SampleTable& Samples();
// The catalogue STICKDUO_SAMPLE_COMPONENT adds to.
ComponentCatalogue& SampleComponents();

}  // namespace Engine

// A sample's component type, registered under its class name with the samples.
#define STICKDUO_SAMPLE_COMPONENT(Type) STICKDUO_COMPONENT_IN(::Engine::SampleComponents(), Type, #Type, "")
