#pragma once
// Scene loading by name or build index, as game code sees it. Only names in the build
// list (assets/build.json: { "scenes": ["Splash", "Main", "Level 1", ...] }) can be
// loaded; any other name, wherever it came from (the store, remote values), is refused
// and logged, never turned into a path. A load replaces the active scene at the end of
// the frame (World.h).
#include <filesystem>
#include <string>
#include <vector>

#include "platform/engine/SceneLoader.h"
#include "platform/engine/World.h"

namespace Engine {

class SceneManager {
public:
    // The host installs the build list and the loader once; the world is World::Current().
    static void Install(std::vector<std::string> buildList, const SceneLoader* loader);
    static void Uninstall();
    // Reads the build list; a DataError when the file is missing or malformed.
    static std::vector<std::string> ReadBuildList(const std::filesystem::path& buildFile);

    // Queue a load; false (and an error line) for a name or index not in the build list.
    static bool LoadScene(const std::string& name);
    static bool LoadScene(int buildIndex);
    // Load at once, outside a frame (start-up). False when refused or broken.
    static bool LoadSceneNow(const std::string& name, std::string* error = nullptr);

    static const std::string& GetActiveSceneName();
    static int GetActiveSceneBuildIndex();
    static int sceneCountInBuildSettings();
    // Build index of a name, or -1.
    static int GetBuildIndex(const std::string& name);
    static const std::vector<std::string>& BuildList();
    static const SceneLoader* Loader();

    // A builder for World::RequestSceneLoad/LoadSceneNow that builds the named scene.
    static World::SceneBuilder BuilderFor(const std::string& name);

private:
    static bool Resolve(const std::string& name, int& index);
};

}  // namespace Engine
