// Bad level data around the beams: the scene check names the file, object, component
// and field, and nothing is built from it.
#include <gtest/gtest.h>

#include <string>

#include "objects/SceneCheckOf.h"

namespace {

// One broken object and the complaint it must cause. The name also becomes the test's suffix, so
// it has to be unique and made of letters and digits.
struct BadBeamCase {
    const char* name;
    // Appended after two objects that end in a comma, so it must be a single JSON object with no
    // comma of its own.
    const char* object;    // the level's object, as JSON
    const char* expected;  // a fragment of the report
};

class BeamData : public ::testing::TestWithParam<BadBeamCase> {};

// Shelf and Glass stand in the level for every case. Shelf gives a link that resolves to an object
// without the needed component, and Glass gives the knob a real mirror, so that its bad start
// position is the one thing left to report.
TEST_P(BeamData, FailsTheSceneCheckNamingTheObjectAndField) {
    const Engine::SceneChecker::Result result = LevelTest::SceneCheckOf(
        std::string(R"({ "name": "Shelf", "prefab": "Stone", "position": [4, 2] },
                       { "name": "Glass", "prefab": "Mirror", "position": [0, 3] }, )") +
        GetParam().object);
    EXPECT_FALSE(result.ok);
    EXPECT_NE(result.error.find("Level 9.json"), std::string::npos) << result.error;
    // Matched as a fragment, so the report may carry more text around it, such as the file name
    // checked above.
    EXPECT_NE(result.error.find(GetParam().expected), std::string::npos) << result.error;
}

// Each entry breaks one thing and fills in what would otherwise be reported in its place.
// MirrorWithoutGlass has its line but no collider, while MirrorWithoutLine has the collider but no
// line. The links fail in different ways: left out, set to null, aimed at a path that does not
// exist, or aimed at an object of the wrong kind.
const BadBeamCase kBadBeams[] = {
    {"RecieverWithoutPlatform", R"({ "name": "Lamp", "prefab": "LightReciever" })",
     "object /Lamp: component LightReciever: field movingPlatform: required"},
    {"RecieverDrivingAShelf",
     R"({ "name": "Lamp", "prefab": "LightReciever", "override": { "LightReciever": { "movingPlatform": "/Shelf" } } })",
     "object /Lamp: component LightReciever: field movingPlatform: the object at \"/Shelf\" has no component"},
    {"KnobWithoutMirror", R"({ "name": "Slider", "prefab": "MirrorSlider" })",
     "object /Slider/Knob: component MirrorRotation: field connectMirror: required"},
    {"KnobTurningAShelf",
     R"({ "name": "Slider", "prefab": "MirrorSlider", "override": { "Knob/MirrorRotation": { "connectMirror": "/Shelf" } } })",
     "object /Slider/Knob: component MirrorRotation: field connectMirror: the object at \"/Shelf\" has no component"},
    {"KnobPastItsSlot",
     R"({ "name": "Slider", "prefab": "MirrorSlider",
          "override": { "Knob/MirrorRotation": { "connectMirror": "/Glass", "startPosition": 1.5 } } })",
     "object /Slider/Knob: component MirrorRotation: field startPosition: must be -1 to 1"},
    {"MirrorWithoutGlass",
     R"({ "name": "Bare", "components": [ { "Mirror": { "laserLine": "./Line" } } ],
          "children": [ { "name": "Line", "components": [ { "LineRenderer": {} } ] } ] })",
     "object /Bare: component Mirror: field collider: a mirror needs a solid collider"},
    {"MirrorWithoutLine", R"({ "name": "Bare", "components": [ { "BoxCollider2D": {} }, { "Mirror": {} } ] })",
     "object /Bare: component Mirror: field laserLine: required"},
    {"LampAimedAtNothing",
     R"({ "name": "Lamp", "prefab": "LaserBeam", "override": { "LaserBeam": { "direction": null } } })",
     "object /Lamp: component LaserBeam: field direction: required"},
    {"IceLampWithoutLine",
     R"({ "name": "Lamp", "prefab": "IceLaserBeam", "override": { "IceLaserBeam": { "laserLine": "/Nowhere" } } })",
     "object /Lamp: component IceLaserBeam: field laserLine: no object at \"/Nowhere\""},
};

// Names the runs after their case, for example
// Cases/BeamData.FailsTheSceneCheckNamingTheObjectAndField/KnobPastItsSlot, instead of by index.
INSTANTIATE_TEST_SUITE_P(Cases, BeamData, ::testing::ValuesIn(kBadBeams),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
