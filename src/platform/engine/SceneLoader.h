#pragma once
// Builds scenes and prefab instances from JSON (comments allowed).
//
// A scene file (assets/scenes/<name>.json):
//   { "objects": [ <object>, ... ] }
// An object:
//   { "name": "Gate", "tag": "Untagged", "layer": 0, "active": true,
//     "position": [x, y] or [x, y, z], "rotation": degrees, "scale": [x, y] or [x, y, z],
//     "components": [ { "SpriteRenderer": { "sprite": "gate", "color": "#3A7BD5" } }, ... ],
//     "children": [ <object>, ... ] }
// A prefab instance: an object with "prefab": "<name>" (assets/prefabs/<name>.json holds
// one object); its own name, tag, layer, active and transform keys replace the prefab's,
// "components" and "children" are added, and
//   "override": { "CoinItem": { "value": 100 }, "Visual/SpriteRenderer#1": { "flipX": true } }
// changes fields of the prefab's components: the key is an optional child path, then the
// component type, then an optional "#n" for the n-th component of that type (from 0).
// Fields of a component are set by the registry (ComponentRegistry.h); references are
// object paths: "/Root/Child" from the scene's roots, "./Child" or "../Sibling" from the
// object that holds the component. Every fault is a DataError naming the file, object,
// component and field; nothing of a broken scene runs.
#include <filesystem>
#include <functional>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/World.h"

namespace Engine {

class SceneLoader {
public:
    SceneLoader(const ComponentRegistry& registry, std::filesystem::path assetDir);

    // Reads a JSON file (comments allowed); a missing file or a syntax error is a
    // DataError naming `label`.
    static nlohmann::json ReadJson(const std::filesystem::path& file, const std::string& label);

    // Builds the objects of assets/scenes/<sceneName>.json into the world. The name must
    // already be checked against the build list: it is a file name, never a path.
    void BuildSceneFile(World& world, const std::string& sceneName) const;
    void BuildScene(World& world, const nlohmann::json& scene, const std::string& label) const;
    // A prefab instance made at run time; it joins the frame at the commit point.
    GameObject* InstantiatePrefab(World& world, const std::string& prefabName, Transform* parent = nullptr) const;

    const std::filesystem::path& assetDir() const { return mAssetDir; }
    // Layer names in data ("layer": "Player"): the physics module supplies the table.
    std::function<int(const std::string&)> layerByName;

private:
    nlohmann::json Expand(const nlohmann::json& object, const std::string& label, int depth) const;
    GameObject* Build(World& world, const nlohmann::json& object, Transform* parent, LoadContext& ctx) const;
    nlohmann::json LoadPrefab(const std::string& name, const std::string& label) const;

    const ComponentRegistry& mRegistry;
    std::filesystem::path mAssetDir;
};

}  // namespace Engine
