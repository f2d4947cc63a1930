/*
 * Holds the build list and the scene loader in one process-wide state and turns a scene name or
 * index into a load on the current world. Install must run first: until then the list is empty and
 * each load is refused. A load passes through Resolve, which checks the name, loader and world,
 * then BuilderFor wraps the loader in a callback for the world to run. Errors raised while
 * building become a false result with a text instead of leaving the callback.
 */
#include "platform/engine/SceneManager.h"

#include <algorithm>

#include "platform/engine/AssetName.h"
#include "platform/engine/Log.h"

namespace Engine {
namespace {

struct SceneManagerState {
    std::vector<std::string> buildList;
    const SceneLoader* loader = nullptr;
};

// A function-local static is built on first use, so the state is ready however early a caller asks
// for it.
SceneManagerState& SceneState() {
    static SceneManagerState s;
    return s;
}

}  // namespace

// The loader is borrowed, not owned: it has to outlive both this state and any builder that
// captured it.
void SceneManager::Install(std::vector<std::string> buildList, const SceneLoader* loader) {
    SceneState().buildList = std::move(buildList);
    SceneState().loader = loader;
}

// Assigning a fresh state empties the list and nulls the loader, so later loads are refused;
// builders already handed out keep their own loader pointer.
void SceneManager::Uninstall() { SceneState() = {}; }

std::vector<std::string> SceneManager::ReadBuildList(const std::filesystem::path& buildFile) {
    nlohmann::json j = SceneLoader::ReadJson(buildFile, "build.json");
    if (!j.is_object() || !j.contains("scenes") || !j["scenes"].is_array())
        throw DataError("build.json", "", "", "scenes", "expected { \"scenes\": [ names ] }");
    std::vector<std::string> names;
    for (auto& n : j["scenes"]) {
        // Each accepted entry adds one name, so the size is also the index of the entry being
        // checked: with two names read, an error says "scenes[2]".
        const std::string field = "scenes[" + std::to_string(names.size()) + "]";
        if (!n.is_string() || n.get<std::string>().empty())
            throw DataError("build.json", "", "", field, "every scene is a non-empty name");
        // A scene's name is its file's name: never a path.
        if (!IsPlainAssetName(n.get<std::string>()))
            throw DataError("build.json", "", "", field, "\"" + n.get<std::string>() + "\" is not a plain name");
        // GetBuildIndex answers the first match, so a repeated name would leave its second index
        // unreachable by name.
        if (std::find(names.begin(), names.end(), n.get<std::string>()) != names.end())
            throw DataError("build.json", "", "", field, "\"" + n.get<std::string>() + "\" is listed twice");
        names.push_back(n.get<std::string>());
    }
    // The game starts in the first scene and falls back to it: a list without one leaves
    // nothing to play.
    if (names.empty()) throw DataError("build.json", "", "", "scenes", "the list is empty: the game needs a scene to start in");
    return names;
}

const std::vector<std::string>& SceneManager::BuildList() { return SceneState().buildList; }
const SceneLoader* SceneManager::Loader() { return SceneState().loader; }
int SceneManager::sceneCountInBuildSettings() { return static_cast<int>(SceneState().buildList.size()); }

int SceneManager::GetBuildIndex(const std::string& name) {
    auto& list = SceneState().buildList;
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i] == name) return static_cast<int>(i);
    return -1;
}

// On a true return the loader and World::Current() are both non-null, which the callers rely on
// when they dereference the world.
bool SceneManager::Resolve(const std::string& name, int& index) {
    index = GetBuildIndex(name);
    if (index < 0) {
        Log::Error("Scene '" + name + "' is not in the build list; the load is refused");
        return false;
    }
    if (!SceneState().loader || !World::Current()) {
        Log::Error("Scene '" + name + "' cannot load: no scene loader or world is installed");
        return false;
    }
    return true;
}

// Call it with a loader installed: the pointer is not checked here or when the builder runs.
World::SceneBuilder SceneManager::BuilderFor(const std::string& name) {
    // Loader and name are captured by value because a queued build runs after the caller has
    // returned.
    const SceneLoader* loader = SceneState().loader;
    return [loader, name](World& world, std::string& error) {
        try {
            loader->BuildSceneFile(world, name);
            return true;
        } catch (const DataError& e) {
            error = e.what();
            return false;
        } catch (const std::exception& e) {
            // A reader that let a library's error through: still a broken scene, not a crash.
            error = "scenes/" + name + ".json: " + e.what();
            return false;
        }
    };
}

bool SceneManager::LoadScene(const std::string& name) {
    int index = -1;
    if (!Resolve(name, index)) return false;
    // True means the load was queued; a broken scene file shows up only when the builder runs.
    World::Current()->RequestSceneLoad(name, index, BuilderFor(name));
    return true;
}

bool SceneManager::LoadScene(int buildIndex) {
    auto& list = SceneState().buildList;
    // With three scenes, 0 to 2 pass; an empty list refuses every index.
    if (buildIndex < 0 || buildIndex >= static_cast<int>(list.size())) {
        Log::Error("Scene build index " + std::to_string(buildIndex) + " is outside the build list (" +
                   std::to_string(list.size()) + " scenes); the load is refused");
        return false;
    }
    return LoadScene(list[static_cast<size_t>(buildIndex)]);
}

bool SceneManager::LoadSceneNow(const std::string& name, std::string* error) {
    int index = -1;
    if (!Resolve(name, index)) {
        if (error) *error = "not in the build list";
        return false;
    }
    return World::Current()->LoadSceneNow(name, index, BuilderFor(name), error);
}

const std::string& SceneManager::GetActiveSceneName() {
    // The function returns a reference, so the empty name needs static storage to outlive the
    // call.
    static const std::string none;
    return World::Current() ? World::Current()->activeScene().name() : none;
}

int SceneManager::GetActiveSceneBuildIndex() {
    return World::Current() ? World::Current()->activeScene().buildIndex() : -1;
}

}  // namespace Engine
