#pragma once
// A one-level game on the shipped prefabs, checked as `stickduo --check-scenes` checks a
// level: what the check reports for "Level 9" holding `objects` (a JSON list's items,
// comma-separated). For the tests of bad level data, which expect the report to name the
// file, object, component and field.
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/SceneChecker.h"
#include "platform/physics/LayerMask.h"
#include "platform/store/PreferenceStoreTestSupport.h"

namespace LevelTest {

inline Engine::SceneChecker::Result SceneCheckOf(const std::string& objects) {
    namespace fs = std::filesystem;
    StoreTest::TempDir dir;
    fs::copy(fs::path(STICKDUO_ASSET_DIR) / "prefabs", dir.Path() / "prefabs", fs::copy_options::recursive);
    fs::create_directories(dir.Path() / "scenes");
    std::ofstream(dir.Path() / "scenes" / "Level 9.json") << "{\"objects\": [" << objects << "]}";
    Engine::SceneLoader loader(Engine::ComponentRegistry::MainTypes(), dir.Path());
    loader.layerByName = [](const std::string& n) { return Engine::LayerMask::NameToLayer(n); };
    const auto results = Engine::SceneChecker::CheckAll(loader, {"Level 9"});
    return results.size() == 1 ? results[0] : Engine::SceneChecker::Result{};
}

}  // namespace LevelTest
