/*
 * Turns scene and prefab JSON into game objects in two passes. Expand replaces every prefab
 * instance with a plain object tree, then Build creates the objects and components from that tree.
 * While expanding, keys starting with "$" are written into the JSON to record which file wrote
 * each part, and Build reads them back so that an error names the file to correct. Work that needs
 * the whole tree, such as component checks, is queued on the LoadContext and run by RunDeferred
 * after the last object is built.
 */
#include "platform/engine/SceneLoader.h"

#include <fstream>
#include <sstream>

#include "platform/engine/AssetName.h"
#include "platform/engine/DataFile.h"

namespace Engine {
namespace {

const char* kObjectKeys[] = {"name", "tag", "layer", "active", "position", "rotation", "scale",
                             "components", "children", "prefab", "override"};

bool IsObjectKey(const std::string& key) {
    for (const char* k : kObjectKeys)
        if (key == k) return true;
    // rfind with position 0 looks only at the start of the key, so it is a prefix test.
    return key.rfind('$', 0) == 0;  // "$file": added while expanding, for error messages
}

// Leaves the component type empty, for faults of a file or an object; ComponentEntry throws
// DataError itself once it has a type to report.
[[noreturn]] void Fail(const std::string& label, const std::string& object, const std::string& message) {
    throw DataError(label, object, "", "", message);
}

// Names an object in error messages, often before its data has been checked, so each key's type is
// tested before it is read.
std::string ObjectLabel(const nlohmann::json& o) {
    if (o.contains("name") && o["name"].is_string()) return o["name"].get<std::string>();
    if (o.contains("prefab") && o["prefab"].is_string()) return "(instance of " + o["prefab"].get<std::string>() + ")";
    return "(unnamed)";
}

// The file a "$file"-like mark names, or `fallback` (marks are ours, but data could write
// a key of that name too).
std::string MarkedFile(const nlohmann::json& o, const char* mark, const std::string& fallback) {
    if (!o.is_object()) return fallback;
    auto it = o.find(mark);
    return it != o.end() && it->is_string() ? it->get<std::string>() : fallback;
}

// The file that wrote `key` of `o`: an instance's own keys and override fields were written
// by the instance's file, the rest by the prefab's ("$keyFiles": {key: file}).
std::string KeyFile(const nlohmann::json& o, const std::string& key, const std::string& fallback) {
    auto it = o.is_object() ? o.find("$keyFiles") : o.end();
    if (it == o.end() || !it->is_object()) return fallback;
    // The inner map has the same shape as a mark, so the key serves as the mark's name. With
    // {"tag": "scenes/a.json"}, "tag" gives that file and "name" gives the fallback.
    return MarkedFile(*it, key.c_str(), fallback);
}

// The one "Type": {fields} pair of a component entry.
std::pair<std::string, const nlohmann::json*> ComponentEntry(const nlohmann::json& c, const std::string& label,
                                                             const std::string& object) {
    if (!c.is_object()) Fail(label, object, "a component entry must be { \"Type\": { fields } }");
    // The returned pointer points into `c`, so it holds only while the entry is alive and
    // unchanged.
    const nlohmann::json* fields = nullptr;
    std::string type;
    for (auto it = c.begin(); it != c.end(); ++it) {
        // Expand stores its marks beside the type key; {"$file": ..., "Coin": {...}} still names
        // one type.
        if (it.key().rfind('$', 0) == 0) continue;
        if (fields) Fail(label, object, "a component entry names one type, this one names " + type + " and " + it.key());
        type = it.key();
        fields = &it.value();
    }
    if (!fields) Fail(label, object, "empty component entry");
    if (!fields->is_object()) throw DataError(label, object, type, "", "the fields must be an object");
    return {type, fields};
}

}  // namespace

SceneLoader::SceneLoader(const ComponentRegistry& registry, std::filesystem::path assetDir)
    : mRegistry(registry), mAssetDir(std::move(assetDir)) {}

nlohmann::json SceneLoader::ReadJson(const std::filesystem::path& file, const std::string& label) {
    return DataFile::Read(file, label);
}

nlohmann::json SceneLoader::LoadPrefab(const std::string& name, const std::string& label) const {
    // The name is checked before it becomes part of a path. A bad name is blamed on the file that
    // used it, but reading goes under the prefab's own label.
    if (!IsPlainAssetName(name)) Fail(label, "", "prefab name \"" + name + "\" is not a plain name");
    std::string prefabLabel = "prefabs/" + name + ".json";
    return ReadJson(mAssetDir / "prefabs" / (name + ".json"), prefabLabel);
}

nlohmann::json SceneLoader::Expand(const nlohmann::json& object, const std::string& label, int depth) const {
    if (!object.is_object()) Fail(label, "", "an object entry must be a JSON object");
    // Only following a prefab adds to the depth; children keep their parent's. Depth 16 still
    // passes and 17 fails, which stops a prefab that contains itself from recursing without end.
    if (depth > 16) Fail(label, ObjectLabel(object), "prefabs nest more than 16 deep (a prefab that contains itself?)");
    for (auto it = object.begin(); it != object.end(); ++it)
        if (!IsObjectKey(it.key())) Fail(label, ObjectLabel(object), "unknown key \"" + it.key() + "\"");

    nlohmann::json out;
    if (object.contains("prefab")) {
        if (!object["prefab"].is_string()) Fail(label, ObjectLabel(object), "\"prefab\" must be a name");
        std::string name = object["prefab"].get<std::string>();
        nlohmann::json prefab = LoadPrefab(name, label);
        // The prefab is fully expanded before this instance's keys and overrides go on top. So an
        // override can reach into prefabs nested inside it, and the outermost file has the last
        // word on a value.
        out = Expand(prefab, "prefabs/" + name + ".json", depth + 1);
        for (const char* k : {"name", "tag", "layer", "active", "position", "rotation", "scale"})
            if (object.contains(k)) {
                // The value replaces the prefab's as a whole, with no merging.
                out[k] = object[k];
                out["$keyFiles"][k] = label;
            }
        if (object.contains("override")) {
            const auto& ov = object["override"];
            if (!ov.is_object()) Fail(label, ObjectLabel(object), "\"override\" must be an object");
            for (auto it = ov.begin(); it != ov.end(); ++it) {
                // An override key reads path/Type#index, with path and index optional.
                // "Body/Hat/Sprite#1" gives index 1, then path "Body/Hat" and type "Sprite": the
                // second Sprite on the child Hat of Body. The index has to come off first, since
                // the type is whatever follows the last slash.
                std::string key = it.key();
                int index = 0;
                if (auto hash = key.find('#'); hash != std::string::npos) {
                    try {
                        // stoi throws both for text that is no number and for one too large. A
                        // negative index parses but matches nothing, so it ends in the "no such
                        // component" error.
                        index = std::stoi(key.substr(hash + 1));
                    } catch (...) {
                        Fail(label, ObjectLabel(object), "override \"" + it.key() + "\": bad component index");
                    }
                    key = key.substr(0, hash);
                }
                std::string path, type = key;
                if (auto slash = key.rfind('/'); slash != std::string::npos) {
                    path = key.substr(0, slash);
                    type = key.substr(slash + 1);
                }
                // Walks down from the instance's root, one child name per path part. An empty path
                // yields no parts and leaves the root as the target. Where siblings share a name,
                // the first one is taken.
                nlohmann::json* target = &out;
                std::stringstream parts(path);
                std::string part;
                while (std::getline(parts, part, '/')) {
                    if (part.empty()) continue;
                    nlohmann::json* found = nullptr;
                    auto children = target->find("children");
                    if (children != target->end() && children->is_array())
                        for (auto& child : *children)
                            if (child.is_object() && child.contains("name") && child["name"].is_string() &&
                                child["name"].get_ref<const std::string&>() == part) {
                                found = &child;
                                break;
                            }
                    if (!found) Fail(label, ObjectLabel(object), "override \"" + it.key() + "\": no child \"" + part + "\" in prefab " + name);
                    target = found;
                }
                nlohmann::json* comp = nullptr;
                // Counts only entries of the wanted type, because seen++ is reached only after the
                // type matches. In a list of A, B, A, the key "A#1" picks the third entry.
                int seen = 0;
                auto components = target->find("components");
                if (components != target->end() && components->is_array())
                    for (auto& c : *components)
                        if (c.is_object() && c.contains(type) && seen++ == index) { comp = &c; break; }
                if (!comp) Fail(label, ObjectLabel(object), "override \"" + it.key() + "\": prefab " + name + " has no such component");
                if (!it.value().is_object()) Fail(label, ObjectLabel(object), "override \"" + it.key() + "\" must be an object of fields");
                // The faulty entry was not written by this instance, so the error names the file
                // marked on the entry.
                if (!(*comp)[type].is_object()) Fail(MarkedFile(*comp, "$file", label), ObjectLabel(object), "component " + type + ": the fields must be an object");
                // Fields are merged one at a time: those not listed keep the prefab's values, and
                // new ones are added.
                for (auto f = it.value().begin(); f != it.value().end(); ++f) {
                    (*comp)[type][f.key()] = f.value();
                    (*comp)["$keyFiles"][f.key()] = label;  // a bad value here is the instance's fault
                }
            }
        }
    } else {
        out = nlohmann::json::object();
        for (auto it = object.begin(); it != object.end(); ++it)  // children and components come expanded below
            if (it.key() != "children" && it.key() != "components") out[it.key()] = it.value();
        out["children"] = nlohmann::json::array();
        out["components"] = nlohmann::json::array();
    }
    out.erase("prefab");
    out.erase("override");
    // An instance keeps the prefab's mark here; the keys it set itself are told apart by
    // "$keyFiles".
    if (!out.contains("$file")) out["$file"] = label;
    // Build indexes both lists on a const object, where nlohmann::json requires the key to exist.
    if (!out.contains("components")) out["components"] = nlohmann::json::array();
    if (!out.contains("children")) out["children"] = nlohmann::json::array();
    // An instance's own components and children are added after the prefab's, not put in their
    // place. Overrides were applied earlier, so they see only what the prefab brought.
    if (object.contains("components")) {
        if (!object["components"].is_array()) Fail(label, ObjectLabel(object), "\"components\" must be a list");
        // Each entry is copied because `object` is const and the mark has to be written into it.
        // An entry that is not an object goes through unmarked and is rejected by ComponentEntry.
        for (auto c : object["components"]) {
            if (c.is_object() && !c.contains("$file")) c["$file"] = label;
            out["components"].push_back(c);
        }
    }
    if (object.contains("children")) {
        if (!object["children"].is_array()) Fail(label, ObjectLabel(object), "\"children\" must be a list");
        for (auto& child : object["children"]) out["children"].push_back(Expand(child, label, depth));
    }
    return out;
}

GameObject* SceneLoader::Build(World& world, const nlohmann::json& o, Transform* parent, LoadContext& ctx) const {
    std::string label = MarkedFile(o, "$file", ctx.file);
    std::string name = "GameObject";
    if (o.contains("name")) {
        if (!o["name"].is_string()) Fail(KeyFile(o, "name", label), "", "\"name\" must be a text");
        name = o["name"].get<std::string>();
    }
    GameObject* go = world.CreateGameObject(name, parent);
    // One context serves the whole tree and still describes the object built before this one, so
    // its error position is set anew here.
    ctx.file = label;
    ctx.object = go;
    ctx.component.clear();
    ctx.field.clear();

    // Reads an optional key with the codec for the variable's type. It returns false when the key
    // is absent, so the setter is not called and the object keeps what it was created with.
    auto read = [&](const char* key, auto& value) {
        if (!o.contains(key)) return false;
        ctx.file = KeyFile(o, key, label);
        ctx.field = key;
        FieldCodec<std::decay_t<decltype(value)>>::Read(o[key], value, ctx);
        ctx.field.clear();
        return true;
    };
    std::string tag;
    if (read("tag", tag)) go->tag(tag);
    if (o.contains("layer")) {
        ctx.file = KeyFile(o, "layer", label);
        ctx.field = "layer";
        if (o["layer"].is_string()) {
            // With no layerByName set, every layer name counts as unknown; numbers still work.
            int l = layerByName ? layerByName(o["layer"].get<std::string>()) : -1;
            if (l < 0) ctx.Fail("unknown layer name " + o["layer"].dump());
            go->layer(l);
        } else {
            int l = 0;
            FieldCodec<int>::Read(o["layer"], l, ctx);
            if (l < 0 || l > 31) ctx.Fail("layer must be 0..31");
            go->layer(l);
        }
        ctx.field.clear();
    }
    Vector3 v;
    if (read("position", v)) go->transform().localPosition(v);
    float rot = 0;
    if (read("rotation", rot)) go->transform().localRotation(rot);
    if (o.contains("scale")) {
        ctx.file = KeyFile(o, "scale", label);
        ctx.field = "scale";
        Vector3 s;
        FieldCodec<Vector3>::Read(o["scale"], s, ctx);
        // A scale of [2, 3] becomes (2, 3, 1): z is set here whatever the codec left in it, since
        // a z of 0 would flatten the object.
        if (o["scale"].size() == 2) s.z = 1.0f;
        go->transform().localScale(s);
        ctx.field.clear();
    }

    for (const auto& entry : o["components"]) {
        std::string compLabel = MarkedFile(entry, "$file", label);
        auto [type, fields] = ComponentEntry(entry, compLabel, go->Path());
        ctx.file = compLabel;
        ctx.object = go;
        ctx.component = type;
        const ComponentType* ct = mRegistry.Find(type);
        if (!ct) ctx.Fail("unknown component type (not registered)");
        auto comp = ct->Create();
        // Ownership moves to the game object, so `raw` is what the field and check steps use from
        // here on.
        Component* raw = go->AddComponent(std::move(comp), ct->hooks(), type);
        for (auto f = fields->begin(); f != fields->end(); ++f) {
            // A field set by an override is reported under the instance's file, the others under
            // the file that wrote the component.
            ctx.file = KeyFile(entry, f.key(), compLabel);
            ct->SetField(*raw, f.key(), f.value(), ctx);
        }
        ctx.file = compLabel;
        // After the fields' references resolve (deferred before it), with every object built.
        if (ct->HasChecks())
            ctx.Defer([raw, ct](LoadContext& c) {
                // A field a prefab leaves to its levels is fixed in the level that places it.
                if (!c.topFile.empty() && c.topFile != c.file) c.file = c.topFile + ", placing " + c.file;
                // With topFile "scenes/dock.json" and file "prefabs/door.json", a failed check is
                // reported under "scenes/dock.json, placing prefabs/door.json".
                ct->RunChecks(*raw, c);
            });
        ctx.component.clear();
    }
    bool active = true;
    ctx.file = label;
    ctx.component.clear();
    if (read("active", active)) go->SetActive(active);
    // Children come last because each call overwrites the context's file and object.
    for (const auto& child : o["children"]) Build(world, child, &go->transform(), ctx);
    return go;
}

void SceneLoader::BuildScene(World& world, const nlohmann::json& scene, const std::string& label) const {
    if (!scene.is_object()) Fail(label, "", "a scene file is an object with \"objects\"");
    for (auto it = scene.begin(); it != scene.end(); ++it)
        if (it.key() != "objects") Fail(label, "", "unknown key \"" + it.key() + "\" (a scene has only \"objects\")");
    if (!scene.contains("objects") || !scene["objects"].is_array()) Fail(label, "", "\"objects\" must be a list");
    // Every object is expanded before the first is built, so a fault found while expanding throws
    // before the world is touched.
    std::vector<nlohmann::json> expanded;
    for (const auto& o : scene["objects"]) expanded.push_back(Expand(o, label, 0));
    LoadContext ctx;
    ctx.world = &world;
    ctx.registry = &mRegistry;
    ctx.assetDir = mAssetDir;
    ctx.topFile = label;
    // The context points at this local list, which grows as roots are finished. It is complete
    // only when RunDeferred is called, so work that needs all the roots has to be deferred.
    std::vector<GameObject*> roots;
    ctx.roots = &roots;
    for (const auto& o : expanded) {
        // The previous root left its own last file here, and Build falls back on this value for an
        // object without a mark.
        ctx.file = label;
        roots.push_back(Build(world, o, nullptr, ctx));
    }
    ctx.RunDeferred();
}

void SceneLoader::BuildSceneFile(World& world, const std::string& sceneName) const {
    std::string label = "scenes/" + sceneName + ".json";
    BuildScene(world, ReadJson(mAssetDir / "scenes" / (sceneName + ".json"), label), label);
}

GameObject* SceneLoader::InstantiatePrefab(World& world, const std::string& prefabName, Transform* parent) const {
    std::string label = "prefabs/" + prefabName + ".json";
    // Wrapping the name as an instance sends it through the same name check, loading and expansion
    // as a prefab placed in a scene.
    nlohmann::json o = Expand(nlohmann::json{{"prefab", prefabName}}, label, 0);
    LoadContext ctx;
    ctx.world = &world;
    ctx.registry = &mRegistry;
    ctx.assetDir = mAssetDir;
    std::vector<GameObject*> roots;
    ctx.roots = &roots;
    ctx.file = label;
    // The prefab is its own top file here, so checks on the components it wrote itself get no
    // "placing" prefix.
    ctx.topFile = label;
    GameObject* go = nullptr;
    try {
        go = Build(world, o, parent, ctx);
        roots.push_back(go);
        // Runs before the return, so the caller receives an object whose deferred work is done.
        ctx.RunDeferred();
    } catch (...) {
        if (go) world.Destroy(go);  // never joins: destroys run before creations at the commit point
        throw;
    }
    return go;
}

}  // namespace Engine
