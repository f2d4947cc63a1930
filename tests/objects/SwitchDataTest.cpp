// Bad level data around the switches: the scene check names the file, object and field,
// and nothing is built from it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/store/PreferenceStoreTestSupport.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/SceneChecker.h"
#include "platform/physics/LayerMask.h"

namespace {

namespace fs = std::filesystem;

struct BadSwitchCase {
    const char* name;
    const char* object;   // the level's object, as JSON
    const char* expected; // a fragment of the report
};

class SwitchData : public ::testing::TestWithParam<BadSwitchCase> {};

TEST_P(SwitchData, ASwitchNamingNoPlatformFailsTheSceneCheck) {
    StoreTest::TempDir dir;
    fs::copy(fs::path(STICKDUO_ASSET_DIR) / "prefabs", dir.Path() / "prefabs", fs::copy_options::recursive);
    fs::create_directories(dir.Path() / "scenes");
    std::ofstream(dir.Path() / "scenes" / "Level 9.json")
        << R"({"objects": [ { "name": "Shelf", "prefab": "Stone", "position": [4, 2] }, )" << GetParam().object << "]}";
    Engine::SceneLoader loader(Engine::ComponentRegistry::MainTypes(), dir.Path());
    loader.layerByName = [](const std::string& n) { return Engine::LayerMask::NameToLayer(n); };
    const auto results = Engine::SceneChecker::CheckAll(loader, {"Level 9"});
    ASSERT_EQ(results.size(), 1u);
    EXPECT_FALSE(results[0].ok);
    EXPECT_NE(results[0].error.find("Level 9.json"), std::string::npos) << results[0].error;
    EXPECT_NE(results[0].error.find(GetParam().expected), std::string::npos) << results[0].error;
}

const BadSwitchCase kBadSwitches[] = {
    {"ButtonToNothing",
     R"({ "name": "Button", "prefab": "ButtonSwitch", "override": { "Cap/ButtonSwitch": { "movingPlatform": "/Door" } } })",
     "ButtonSwitch: field movingPlatform: no object at \"/Door\""},
    {"DoubleToAShelf",
     R"({ "name": "Double", "prefab": "DoubleButtonSwitch", "override": { "DoubleButtonSwitch": { "movingPlatform": "/Shelf" } } })",
     "object /Double: component DoubleButtonSwitch: field movingPlatform: the object at \"/Shelf\" has no component"},
    {"LeverToNothing",
     R"({ "name": "Lever", "prefab": "ToggleSwitch", "override": { "ToggleSwitch": { "movingPlatform": "/Lift" } } })",
     "object /Lever: component ToggleSwitch: field movingPlatform: no object at \"/Lift\""},
};

INSTANTIATE_TEST_SUITE_P(Cases, SwitchData, ::testing::ValuesIn(kBadSwitches),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
