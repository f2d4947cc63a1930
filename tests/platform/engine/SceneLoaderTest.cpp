/*
 * Feeds JSON, inline or from fixture files, through a SceneLoader into a World and checks either
 * the components that come out or the text of the DataError that stops the build. A registry
 * filled in SetUp tells the loader which component names and fields exist and which rules a built
 * component must meet. Inline scenes go through BuildText, which turns a failed load into an error
 * string, so one table of cases can cover many messages. The last two tests go one level up: a
 * build list read from disk is installed in the static SceneManager with a loader, and a scene
 * asked for by index is built during the world's next frame.
 */
#include "platform/engine/SceneLoader.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/engine/LogCapture.h"
#include "platform/engine/SceneManager.h"
#include "samples/SampleTable.h"

using namespace Engine;

namespace {

// Slow is the default of Probe::mode, so reading Fast from a loaded scene shows that the text was
// really bound.
enum class Mode { Slow, Fast };

// Every kind of field the loader binds, and a record of what it saw at Awake.
class Probe : public Component {
public:
    int count = 0;
    float speed = 0;
    std::string label;
    Color tint;
    Mode mode = Mode::Slow;
    std::vector<Vector2> offsets;
    Ref<GameObject> other;
    Ref<GameObject> self;
    Ref<Probe> probe;
    // Uses label as the witness: it starts empty, so it can be non-empty at Awake only if the
    // loader wrote it earlier. A Probe whose data gives no label leaves this false even after it
    // has awoken.
    bool awokeWithFields = false;
    void Awake() override { awokeWithFields = !label.empty(); }
};

// A component that cannot work without its target and a positive size, and a subclass
// that takes those rules with its fields.
class Needy : public Component {
public:
    Ref<GameObject> target;
    // The default meets the size check, so a scene that leaves size out can fail on target alone.
    float size = 1.0f;
};
// Adds no members; what matters is its registration, which has to carry Needy's required target
// over to this type.
class NeedyChild : public Needy {};

// Root folder handed to the loader. Scene and prefab names are looked up below it, as
// scenes/<name>.json and prefabs/<name>.json, and error messages give paths relative to it.
const std::filesystem::path kLoaderFixtures = std::filesystem::path(STICKDUO_TEST_FIXTURES) / "loader";

// GoogleTest builds a new fixture for each TEST_F, so no objects or registrations pass from one
// test to the next. The registry is declared before the loader because members are built in that
// order and the loader's constructor needs it.
class SceneLoaderTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The loader member already exists when these calls run, so the tests rely on it seeing
        // types registered after its construction. The strings are the keys used in the JSON and
        // in error messages.
        registry.Register<Probe>("Probe")
            .Field("count", &Probe::count)
            .Field("speed", &Probe::speed)
            .Field("label", &Probe::label)
            .Field("tint", &Probe::tint)
            .Field("mode", &Probe::mode)
            .Field("offsets", &Probe::offsets)
            .Field("other", &Probe::other)
            .Field("self", &Probe::self)
            .Field("probe", &Probe::probe)
            .Check([](Probe& p, LoadContext& ctx) {
                // This form of check covers the whole component, so it must set the field name
                // itself before Fail, or the message could not say "field count". Needy's check
                // below names its field up front and returns a text instead, empty meaning passed.
                ctx.field = "count";
                if (p.count < 0) ctx.Fail("must not be negative");
            });
        // The order given here is the order in which a bad value's message lists the choices: "one
        // of: Slow, Fast".
        registry.Enum<Mode>({{"Slow", Mode::Slow}, {"Fast", Mode::Fast}});
        registry.Register<Needy>("Needy")
            .Required("target", &Needy::target)
            .Field("size", &Needy::size)
            .Check("size", [](const Needy& n) { return n.size > 0.0f ? std::string() : std::string("must be above 0"); });
        // Brings in Needy's fields along with their rules: a NeedyChild with size 2 and no target
        // fails with "component NeedyChild: field target: required".
        registry.Register<NeedyChild>("NeedyChild").Inherit("Needy");
    }
    // Builds `scene` (JSON text) into the world; returns the error text, empty on success.
    std::string BuildText(const std::string& text) {
        std::string error;
        // The builder reports failure by returning false with the reason in err, and LoadSceneNow
        // passes that reason out through its last argument. Letting the DataError escape would
        // bypass that route.
        world.LoadSceneNow("Test", 0, [&](World& w, std::string& err) {
            try {
                // The last two parse arguments turn exceptions on and let comments in the JSON
                // pass. Broken syntax throws nlohmann's own exception, which the handler below
                // does not catch, so callers must pass well-formed JSON. The path is just a label
                // for messages; the text is already in memory.
                loader.BuildScene(w, nlohmann::json::parse(text, nullptr, true, true), "scenes/Test.json");
                return true;
            } catch (const DataError& e) {
                err = e.what();
                return false;
            }
        }, &error);
        return error;
    }
    // Finds objects even when inactive, and gives null when the path or the index has no match.
    // The index counts the Probes on that one object from 0 and must not be negative.
    Probe* ProbeAt(const std::string& path, int index = 0) {
        GameObject* go = world.FindByPath(path, true);
        if (!go) return nullptr;
        auto all = go->GetComponents<Probe>();
        return index < static_cast<int>(all.size()) ? all[static_cast<size_t>(index)] : nullptr;
    }

    ComponentRegistry registry;
    World world;
    SceneLoader loader{registry, kLoaderFixtures};
};

TEST_F(SceneLoaderTest, BuildsObjectsFieldsReferencesAndPrefabInstances) {
    ASSERT_TRUE(world.LoadSceneNow("Sandbox", 1, [&](World& w, std::string&) {
        loader.BuildSceneFile(w, "Sandbox");
        return true;
    }));
    Probe* ground = ProbeAt("/Ground");
    ASSERT_NE(ground, nullptr);
    EXPECT_TRUE(ground->awokeWithFields) << "fields are set before Awake";
    EXPECT_FLOAT_EQ(ground->speed, 1.5f);
    EXPECT_EQ(ground->mode, Mode::Fast);
    // An alpha byte of 128 becomes 128 / 255, about 0.50196. The tolerance of 1e-6 is tight enough
    // to tell that from a plain 0.5.
    EXPECT_NEAR(ground->tint.a, 128 / 255.0f, 1e-6);
    EXPECT_EQ(ground->offsets, (std::vector<Vector2>{{1, 2}, {3, 4}}));
    EXPECT_EQ(ground->other.Get(), world.FindByPath("/Player"));
    // Mark is inactive, as the next check shows, so the finder needs its second argument set to
    // true. The loader's own reference must reach inactive objects as well.
    EXPECT_EQ(ground->self.Get(), world.FindByPath("/Ground/Mark", true));
    EXPECT_FALSE(ground->self->activeSelf());
    Probe* player = ProbeAt("/Player");
    // Ground points at Player and Player points back at Ground, so whichever is built first names
    // an object that does not exist yet. References can therefore be resolved only after the
    // objects are created.
    EXPECT_EQ(player->other.Get(), world.FindByPath("/Ground"));
    // A Ref to a component type is bound to the component on the named object, not to the object
    // itself.
    EXPECT_EQ(player->probe.Get(), ground);
    EXPECT_FLOAT_EQ(player->transform().position().z, 3.0f);
    EXPECT_FLOAT_EQ(player->transform().rotation(), 90.0f);
    EXPECT_FLOAT_EQ(world.FindByPath("/Ground")->transform().localScale().z, 1.0f) << "a 2D scale keeps z = 1";

    // Two instances of one prefab, the second with overrides.
    EXPECT_EQ(ProbeAt("/Marker A")->count, 1);
    EXPECT_EQ(world.FindByPath("/Marker A")->tag(), "Pickup");
    EXPECT_FLOAT_EQ(world.FindByPath("/Marker A")->transform().position().x, 4.0f);
    // The same prefab gives count 1 for Marker A and 7 here, so the override won over the prefab's
    // value.
    EXPECT_EQ(ProbeAt("/Marker B")->count, 7);
    EXPECT_EQ(ProbeAt("/Marker B/Visual", 0)->label, "visual");
    // Visual carries two Probes. The override reached the second and left the first with its
    // "visual" label, so overrides can tell apart components of one type on one object.
    EXPECT_EQ(ProbeAt("/Marker B/Visual", 1)->label, "changed");
    EXPECT_EQ(ProbeAt("/Marker A/Visual", 1)->label, "second") << "an override changes only its instance";
}

TEST_F(SceneLoaderTest, ErrorsNameFileObjectComponentAndField) {
    struct Case {
        const char* scene;
        const char* expected;  // a fragment of the message
    };
    // Messages run from the outside in: file, object path, component, field, reason. List
    // positions count from 0, so in [[1,2],[3]] the short second pair is offsets[1]. The size case
    // points target at /A itself, which satisfies the required rule and lets the check on size 0
    // be the one that fails.
    const Case cases[] = {
        {R"({"objects":[{"name":"A","components":[{"Nope":{}}]}]})", "scenes/Test.json: object /A: component Nope: unknown component type"},
        {R"({"objects":[{"name":"A","components":[{"Probe":{"cuont":1}}]}]})", "component Probe: field cuont: unknown field"},
        {R"({"objects":[{"name":"A","components":[{"Probe":{"count":"x"}}]}]})", "object /A: component Probe: field count: expected an integer, got the text \"x\""},
        {R"({"objects":[{"name":"A","components":[{"Probe":{"count":null}}]}]})", "field count: expected an integer, got null"},
        {R"({"objects":[{"name":"A","components":[{"Probe":{"mode":"Medium"}}]}]})", "field mode: unknown value \"Medium\"; one of: Slow, Fast"},
        {R"({"objects":[{"name":"A","components":[{"Probe":{"other":"/Missing"}}]}]})", "field other: no object at \"/Missing\""},
        {R"({"objects":[{"name":"A","children":[{"name":"B","components":[{"Probe":{"offsets":[[1,2],[3]]}}]}]}]})", "object /A/B: component Probe: field offsets[1]"},
        {R"({"objects":[{"name":"A","colour":"red"}]})", "unknown key \"colour\""},
        {R"({"objects":[{"prefab":"../secrets"}]})", "is not a plain name"},
        {R"({"objects":[{"prefab":"Missing"}]})", "prefabs/Missing.json: cannot open the file"},
        {R"({"objects":[{"prefab":"Marker","override":{"Visual/Probe#5":{"count":1}}}]})", "has no such component"},
        {R"({"objects":[{"prefab":"Marker","override":{"Probe":{"count":"many"}}}]})", "scenes/Test.json: object /Marker: component Probe: field count"},
        {R"({"objects":[], "extra": 1})", "unknown key \"extra\""},
        // Rules of the built component: a required reference left out or emptied, a check.
        {R"({"objects":[{"name":"A","components":[{"Needy":{}}]}]})", "object /A: component Needy: field target: required"},
        {R"({"objects":[{"name":"A","components":[{"Needy":{"target":null}}]}]})", "component Needy: field target: required"},
        {R"({"objects":[{"name":"A","components":[{"Needy":{"target":"/A","size":0}}]}]})", "component Needy: field size: must be above 0"},
        {R"({"objects":[{"name":"A","components":[{"NeedyChild":{"size":2}}]}]})", "component NeedyChild: field target: required"},
        // A type's own check of the built component, after its references resolve.
        {R"({"objects":[{"name":"A","children":[{"name":"B","components":[{"Probe":{"count":-1}}]}]}]})", "scenes/Test.json: object /A/B: component Probe: field count: must not be negative"},
        {R"({"objects":[{"prefab":"Marker","override":{"Probe":{"count":-2}}}]})", "object /Marker: component Probe: field count: must not be negative"},
    };
    // The cases share one world, so the object count tested after the loop covers leftovers from
    // each failed build together.
    for (const Case& c : cases) {
        std::string error = BuildText(c.scene);
        EXPECT_NE(error.find(c.expected), std::string::npos) << "scene: " << c.scene << "\nerror: " << error;
    }
    EXPECT_EQ(world.ObjectCount(), 0u) << "nothing of a broken scene stays";
    // A required reference to an object further down the scene is resolved before the rule is tested.
    EXPECT_EQ(BuildText(R"({"objects":[{"name":"A","components":[{"NeedyChild":{"target":"/B"}}]},{"name":"B"}]})"), "");
}

// Numbers the physics cannot hold (a stickman at y = 1e7, a size of 1e308) used to pass
// the check and abort the game in Box2D; a child named null crashed the prefab override.
// Each is a data error naming the file that wrote it: an instance's own keys and its
// overrides are the instance's file's, not the prefab's.
TEST_F(SceneLoaderTest, OutOfRangeNumbersAndMalformedChildrenAreDataErrorsOfTheFileThatWroteThem) {
    // An empty expected text turns the case around: the scene must load without an error.
    struct Case {
        const char* scene;
        const char* expected;
    };
    // The refused values are of two kinds. 1e308, 1e300 and 1e39 exceed the largest float, about
    // 3.4e38; 1e7, -2e4 and 1e9 fit a float and are still refused by the loader's own limits. The
    // last scene gives "$file" a number and a list, and neither may upset the load.
    const Case cases[] = {
        {R"({"objects":[{"name":"A","position":[0, 1e7]}]})", "scenes/Test.json: object /A: field position: number 10000000.0 is out of range"},
        {R"({"objects":[{"name":"A","scale":[1e308, 1]}]})", "object /A: field scale: number"},
        {R"({"objects":[{"name":"A","rotation":1e300}]})", "object /A: field rotation: number"},
        {R"({"objects":[{"name":"A","components":[{"Probe":{"speed":1e308}}]}]})", "component Probe: field speed: number"},
        {R"({"objects":[{"name":"A","components":[{"Probe":{"offsets":[[0, 0], [-2e4, 0]]}}]}]})", "field offsets[1]: number"},
        {R"({"objects":[{"name":"A","components":[{"Probe":{"tint":[1e39, 0, 0]}}]}]})", "field tint: number"},
        {R"({"objects":[{"prefab":"Marker","position":[1e7, 0]}]})", "scenes/Test.json: object /Marker: field position"},
        {R"({"objects":[{"prefab":"Marker","override":{"Visual/Probe":{"speed":1e9}}}]})", "scenes/Test.json: object /Marker/Visual: component Probe: field speed"},
        {R"({"objects":[{"prefab":"NullChild","override":{"Visual/Probe":{"count":2}}}]})", "prefabs/NullChild.json: \"name\" must be a text"},
        {R"({"objects":[{"name":"A","$file":5,"children":[{"name":"B","$file":[]}]}]})", ""},
    };
    for (const Case& c : cases) {
        std::string error = BuildText(c.scene);
        // Tests the first character: an empty C string starts with its terminator, which reads as
        // false.
        if (!*c.expected) {
            EXPECT_EQ(error, "") << "marks written in data are never trusted as text: " << c.scene;
            continue;
        }
        EXPECT_NE(error.find(c.expected), std::string::npos) << "scene: " << c.scene << "\nerror: " << error;
    }
    // Within the ranges, the same keys load.
    EXPECT_EQ(BuildText(R"({"objects":[{"name":"A","position":[-10000, 9999.5],"scale":[2, 2]}]})"), "");
}

TEST_F(SceneLoaderTest, SyntaxErrorNamesTheFile) {
    // The process id keeps test processes running side by side from sharing a folder.
    auto dir = std::filesystem::temp_directory_path() / ("stickduo-loader-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir / "scenes");
    // The stream is a temporary, destroyed at the end of this statement, so the text is flushed
    // and the file closed before the loader opens it.
    std::ofstream(dir / "scenes" / "Bad.json") << "{ \"objects\": [ ";
    SceneLoader bad(registry, dir);
    try {
        // Called directly, not inside LoadSceneNow, so the DataError arrives here as an exception
        // and its file() can be read.
        bad.BuildSceneFile(world, "Bad");
        FAIL() << "a truncated file must not load";
    } catch (const DataError& e) {
        EXPECT_EQ(e.file(), "scenes/Bad.json");
        EXPECT_NE(std::string(e.what()).find("not valid JSON"), std::string::npos);
    }
    std::filesystem::remove_all(dir);
}

TEST_F(SceneLoaderTest, InstantiatesAPrefabAtRunTime) {
    // Outside a scene load, the new object is returned at once but has not awoken; its Probe runs
    // Awake in the Commit below. The pointer stays good across that commit.
    GameObject* go = loader.InstantiatePrefab(world, "Marker");
    ASSERT_NE(go, nullptr);
    EXPECT_FALSE(go->GetComponent<Probe>()->awokeWithFields) << "joins at the commit point";
    world.Commit();
    EXPECT_TRUE(go->GetComponent<Probe>()->awokeWithFields);
    EXPECT_NE(go->transform().Find("Visual"), nullptr);
}

TEST(SceneManagerTest, RefusesNamesOutsideTheBuildListAndLoadsByIndex) {
    ComponentRegistry registry;
    registry.AddCatalogue(Engine::SampleComponents());  // the fixture game's sandbox has a walker
    World world;
    auto dir = std::filesystem::path(STICKDUO_TEST_FIXTURES) / "game";
    SceneLoader loader(registry, dir);
    // SceneManager is used through static calls, and later loads go through this local loader, so
    // Uninstall has to run before the test's locals are destroyed.
    SceneManager::Install(SceneManager::ReadBuildList(dir / "build.json"), &loader);
    EXPECT_EQ(SceneManager::sceneCountInBuildSettings(), 3);
    EXPECT_EQ(SceneManager::GetBuildIndex("Level 1"), 2);
    LogCapture log;
    // "sandbox" differs from the listed "Sandbox" only in case, so names must match exactly. The
    // path and the empty name are refused by the same lookup in the list.
    for (const char* bad : {"../../etc/passwd", "Level 99", "", "sandbox"}) {
        EXPECT_FALSE(SceneManager::LoadScene(bad)) << bad;
        EXPECT_TRUE(log.HasFragment(LogLevel::Error, "not in the build list")) << bad;
    }
    // The list holds 3 scenes, so valid indices are 0 to 2.
    EXPECT_FALSE(SceneManager::LoadScene(7));
    EXPECT_FALSE(world.HasPendingSceneLoad());
    ASSERT_TRUE(SceneManager::LoadScene(1));
    // LoadScene only queued the load; this frame carries it out, which is why the active scene is
    // checked afterwards.
    world.Frame(0.016);
    EXPECT_EQ(SceneManager::GetActiveSceneName(), "Sandbox");
    EXPECT_EQ(SceneManager::GetActiveSceneBuildIndex(), 1);
    EXPECT_NE(world.FindByPath("/World/Platform"), nullptr);
    SceneManager::Uninstall();
}

// An empty list used to pass the check ("0 passed, 0 failed") and crash the start; a
// name is a file's name and never a path.
TEST(SceneManagerTest, ABuildListWithoutAPlayableSceneIsADataError) {
    auto dir = std::filesystem::temp_directory_path() / ("stickduo-build-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    struct Case {
        const char* text;
        const char* expected;
    };
    // A fault in an entry is reported at its own position: for "Main" listed twice that is the
    // second one, index 1. 1e999 is beyond the largest double, about 1.8e308, so it is refused
    // although it sits under a key other than scenes.
    const Case cases[] = {
        {R"({"scenes": []})", "build.json: field scenes: the list is empty"},
        {R"({"scenes": ["Splash", "../prefabs/Coin"]})", "field scenes[1]: \"../prefabs/Coin\" is not a plain name"},
        {R"({"scenes": ["Main", "Main"]})", "field scenes[1]: \"Main\" is listed twice"},
        {R"({"scenes": ["Main"], "x": 1e999})", "build.json: a value is out of range"},
    };
    for (const Case& c : cases) {
        // Opening the stream truncates the file, so each case replaces the one before, and the
        // temporary closes it before ReadBuildList reads.
        std::ofstream(dir / "build.json") << c.text;
        try {
            SceneManager::ReadBuildList(dir / "build.json");
            // ADD_FAILURE records the failure and carries on, where FAIL would return and skip the
            // remaining cases and the removal of the folder.
            ADD_FAILURE() << "read: " << c.text;
        } catch (const DataError& e) {
            EXPECT_NE(std::string(e.what()).find(c.expected), std::string::npos) << e.what();
        }
    }
    std::filesystem::remove_all(dir);
}

}  // namespace
