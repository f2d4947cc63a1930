// Bad level data around the switches: the scene check names the file, object and field,
// and nothing is built from it.
#include <gtest/gtest.h>

#include <string>

#include "objects/SceneCheckOf.h"

namespace {

struct BadSwitchCase {
    const char* name;
    const char* object;   // the level's object, as JSON
    const char* expected; // a fragment of the report
};

// Holds no state of its own; each case below runs as a separate test.
class SwitchData : public ::testing::TestWithParam<BadSwitchCase> {};

// Each level holds a plain shelf followed by the case's switch, so a path can lead to nothing or
// to an object of the wrong kind. The comma ending the shelf's text joins the two into one JSON
// list.
TEST_P(SwitchData, ASwitchNamingNoPlatformFailsTheSceneCheck) {
    const Engine::SceneChecker::Result result =
        LevelTest::SceneCheckOf(std::string(R"({ "name": "Shelf", "prefab": "Stone", "position": [4, 2] }, )") +
                                GetParam().object);
    EXPECT_FALSE(result.ok);
    EXPECT_NE(result.error.find("Level 9.json"), std::string::npos) << result.error;
    // Only a fragment is matched, and the whole report is printed on failure.
    EXPECT_NE(result.error.find(GetParam().expected), std::string::npos) << result.error;
}

// Nothing stands at /Door or /Lift in these levels, so those two paths find no object. /Shelf does
// exist, and fails later, for lacking the component the field needs.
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
