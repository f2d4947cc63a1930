#pragma once
// What a field reader knows while a scene or prefab is being built: where it is (for
// error messages) and how to resolve references once every object exists.
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/engine/DataError.h"

namespace Engine {

class ComponentRegistry;
class GameObject;
class World;

class LoadContext {
public:
    std::string file;
    GameObject* object = nullptr;
    std::string component;
    std::string field;

    // Throws a DataError naming the file, object, component and field.
    [[noreturn]] void Fail(const std::string& message) const;
    std::string ObjectPath() const;

    // Runs `f` after the whole scene (or prefab instance) is built, with this context's
    // names restored, so it can resolve references by path.
    void Defer(std::function<void(LoadContext&)> f);
    // "/Root/Child" from the built scene's roots, "./Child" or "../Sibling" from
    // `from`; nullptr when nothing is there.
    GameObject* ResolvePath(const std::string& path, GameObject* from) const;

    World* world = nullptr;
    // The file whose building started this load (the scene, or the prefab instantiated
    // at run time): where a level fixes what a prefab it places leaves out.
    std::string topFile;
    // The registry the scene is built with (data-bound events look methods up in it).
    const ComponentRegistry* registry = nullptr;
    // The asset folder the scene comes from (text assets are read from its data/).
    std::filesystem::path assetDir;
    std::vector<GameObject*>* roots = nullptr;  // root objects of what is being built (absolute paths)

    void RunDeferred();

private:
    struct Deferred {
        std::string file;
        GameObject* object;
        std::string component;
        std::string field;
        std::function<void(LoadContext&)> f;
    };
    std::vector<Deferred> mDeferred;
};

}  // namespace Engine
