// Controller files: what a broken one reports (file and field), how files are found
// and kept, and the Animator in scene data.
#include "platform/anim/AnimatorController.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/anim/Animator.h"
#include "platform/anim/ClipLibrary.h"
#include "platform/anim/skeleton/SkeletonAnimation.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/DataError.h"
#include "platform/engine/SceneLoader.h"

using namespace Engine;

namespace {

// Feeds controller descriptions to AnimatorController and compares the text of the errors that
// come back. JSON held in memory goes through FromJson, files in a temporary folder go through
// Load, and the last tests build whole scenes so that an Animator loads its controller by name. A
// DataError becomes a string through the helpers, and an empty string means the input was
// accepted; a JSON syntax error in ErrorOf's own parse is another exception type and would escape
// it. The controller cache and the shared ClipLibrary outlive a single test, so the tests that
// fill them also empty them.
std::string ErrorOf(const std::string& text) {
    try {
        AnimatorController::FromJson(nlohmann::json::parse(text), "anim/controllers/Broken.json", "Broken");
    } catch (const DataError& e) {
        return e.what();
    }
    return "";
}

// An asset folder of its own, made for the test and removed after it.
class ControllerFolder {
public:
    // The process id keeps test programs running side by side out of each other's folder. Two
    // instances in one process would get the same path, and the first one destroyed would delete
    // it for both.
    ControllerFolder()
        : mRoot(std::filesystem::temp_directory_path() / ("stickduo-animator-" + std::to_string(::getpid()))) {
        std::filesystem::create_directories(mRoot / "anim" / "controllers");
    }
    // The error_code overload is used so that a failed removal cannot throw out of the destructor.
    ~ControllerFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(mRoot, ignored);
    }
    // Replaces the file if it exists. The stream is a temporary, so it is closed at the end of the
    // statement and the text is on disk before the next Load reads it.
    void Write(const std::string& name, const std::string& text) const {
        std::ofstream(mRoot / "anim" / "controllers" / (name + ".json")) << text;
    }
    const std::filesystem::path& root() const { return mRoot; }

private:
    std::filesystem::path mRoot;
};

}  // namespace

TEST(AnimatorController, ABrokenControllerNamesItsFileAndTheField) {
    // The expected text is a part of the message, without the file prefix that is checked
    // separately.
    struct Case {
        const char* text;
        const char* expected;
    };
    // Indexes in the field paths count from zero, so states[1] is the second state. Each row keeps
    // the rest of its controller valid, as in the first one, where state B exists and only the
    // parameter name is wrong; otherwise another error could be reported first.
    const Case cases[] = {
        {R"({"parameters":[{"name":"Speed","type":"Float"}],
             "states":[{"name":"A","transitions":[{"to":"B","conditions":[{"parameter":"Sped","mode":"Greater","threshold":1}]}]},{"name":"B"}]})",
         "field states[0].transitions[0].conditions[0].parameter: no parameter \"Sped\""},
        {R"({"parameters":[{"name":"Speed","type":"Float"}],
             "states":[{"name":"A","transitions":[{"to":"B","conditions":[{"parameter":"Speed","mode":"Equals","threshold":1}]}]},{"name":"B"}]})",
         "field states[0].transitions[0].conditions[0].mode: \"Equals\" does not fit the Float parameter \"Speed\"; one of: Greater, Less"},
        {R"({"parameters":[{"name":"On","type":"Trigger"}],"states":[{"name":"A"}],
             "anyState":[{"to":"A","conditions":[{"parameter":"On","mode":"False"}]}]})",
         "field anyState[0].conditions[0].mode: \"False\" does not fit the Trigger parameter"},
        {R"({"parameters":[{"name":"N","type":"Int"}],
             "states":[{"name":"A","transitions":[{"to":"B","conditions":[{"parameter":"N","mode":"Less","threshold":1.5}]}]},{"name":"B"}]})",
         "field states[0].transitions[0].conditions[0].threshold: expected an integer, got the number 1.5"},
        {R"({"parameters":[{"name":"N","type":"Int"}],
             "states":[{"name":"A","transitions":[{"to":"B","conditions":[{"parameter":"N"}]}]},{"name":"B"}]})",
         "field states[0].transitions[0].conditions[0].mode: missing; for a Int parameter one of: Equals, NotEqual, Greater, Less"},
        {R"({"states":[{"name":"A","transitions":[{"to":"C","exitTime":1}]},{"name":"B"}]})",
         "field states[0].transitions[0].to: no state \"C\""},
        {R"({"states":[{"name":"A","transitions":[{"to":"A"}]}]})",
         "field states[0].transitions[0]: a transition needs conditions or an exit time"},
        {R"({"states":[{"name":"A","transitions":[{"to":"A","exitTime":1,"canTransitionToSelf":true}]}]})",
         "field states[0].transitions[0].canTransitionToSelf: unknown key"},
        {R"({"states":[{"name":"A"},{"name":"B","animaton":"walk"}]})", "field states[1].animaton: unknown key"},
        {R"({"states":[{"name":"A","speed":"fast"}]})", "field states[0].speed: expected a number, got the text \"fast\""},
        {R"({"states":[{"name":"A","speed":-1}]})", "field states[0].speed: cannot be negative"},
        {R"({"states":[{"name":"A"},{"name":"A"}]})", "field states[1].name: a second state \"A\""},
        {R"({"states":[]})", "field states: a controller has at least one state"},
        {R"({"parameters":[{"name":"P","type":"Trigger","default":true}],"states":[{"name":"A"}]})",
         "field parameters[0].default: a trigger starts unset and has no default"},
        {R"({"parameters":[{"name":"P","type":"Bool","default":1}],"states":[{"name":"A"}]})",
         "field parameters[0].default: expected true or false, got the integer 1"},
        {R"({"parameters":[{"name":"P","type":"Vector"}],"states":[{"name":"A"}]})",
         "field parameters[0].type: unknown value \"Vector\"; one of: Float, Int, Bool, Trigger"},
        {R"({"skeleton":"stickman","states":[{"name":"Jump","animation":"jumpp"}]})",
         "field states[0].animation: the rig \"stickman\" has no animation \"jumpp\""},
        {R"({"states":[{"name":"Fire","clip":"NoSuchClip"}]})",
         "field states[0].clip: clip \"NoSuchClip\": anim/NoSuchClip.json: cannot open the file"},
        {R"({"states":[{"name":"A"}],"defaultState":"Z"})", "field defaultState: no state \"Z\""},
        {R"({"name":"Other","states":[{"name":"A"}]})", "field name: the controller is named \"Other\" but its file is \"Broken\""},
    };
    for (const Case& c : cases) {
        const std::string error = ErrorOf(c.text);
        // Searching backwards from position 0 can match only at the start, so this is a "starts
        // with" check. A controller that was accepted gives an empty string and fails here too.
        EXPECT_EQ(error.rfind("anim/controllers/Broken.json: ", 0), 0u) << error;
        EXPECT_NE(error.find(c.expected), std::string::npos) << "expected: " << c.expected << "\nerror: " << error;
    }
}

// The steps depend on their order: the same name fails twice, then loads, then has its file
// changed. A failed load that left an entry behind would hide the corrected file written after it.
TEST(AnimatorController, FilesAreReadOnceAndABrokenOneIsNotKept) {
    ControllerFolder folder;
    // Another test in this process may have loaded controllers already, and a cached Door would be
    // returned without reading the file written here.
    AnimatorController::ClearCache();
    // Does the work of ErrorOf for the route through files. The loaded controller itself is
    // dropped.
    auto errorOf = [&](const std::string& name) -> std::string {
        try {
            AnimatorController::Load(name, folder.root());
        } catch (const DataError& e) {
            return e.what();
        }
        return "";
    };
    // Compared in full, because the message gives the path relative to the asset folder and so
    // does not contain the temporary directory.
    EXPECT_EQ(errorOf("Nope"), "anim/controllers/Nope.json: cannot open the file");
    EXPECT_NE(errorOf("../Nope").find("is not a plain name"), std::string::npos);

    // The second state lacks its closing brace, so this fails while parsing, before any field is
    // looked at.
    folder.Write("Door", R"(// comments are allowed
        {"states":[{"name":"Shut","transitions":[{"to":"Open","exitTime":1}]},{"name":"Open"]})");
    EXPECT_NE(errorOf("Door").find("anim/controllers/Door.json: not valid JSON"), std::string::npos);
    // Now the JSON is well formed and only the target state is misspelt. Getting this message
    // instead of the previous one shows that the file was read again.
    folder.Write("Door", R"({"states":[{"name":"Shut","transitions":[{"to":"Opn","exitTime":1}]},{"name":"Open"}]})");
    EXPECT_EQ(errorOf("Door"), "anim/controllers/Door.json: field states[0].transitions[0].to: no state \"Opn\"");

    folder.Write("Door", R"({"states":[{"name":"Shut","transitions":[{"to":"Open","exitTime":1}]},{"name":"Open"}]})");
    auto door = AnimatorController::Load("Door", folder.root());
    EXPECT_EQ(door->name(), "Door");
    EXPECT_EQ(door->file(), "anim/controllers/Door.json");
    EXPECT_EQ(door->FindState("Open"), 1);
    // The file no longer describes the loaded controller, so getting the same pointer back is
    // possible only if the file was not read again.
    folder.Write("Door", "{}");
    EXPECT_EQ(AnimatorController::Load("Door", folder.root()), door) << "read once, then shared";
    // Drops the Door entry, whose file disappears with the folder, so no later test can receive
    // it.
    AnimatorController::ClearCache();
}

// One clip loops and the other plays once, and each is used with and without a "loop" key, so both
// inherited values and both overrides are covered. Spin with "loop":false ends up as Once, Pop
// with "loop":true as Loop.
TEST(AnimatorController, ClipStatesTakeTheClipsWrapUnlessTheyAskForAnother) {
    // Registered under their names before parsing, so the states find these clips without files on
    // disk.
    ClipLibrary::Shared().Add(std::make_shared<AnimationClip>("Spin", 1.0f, WrapMode::Loop));
    ClipLibrary::Shared().Add(std::make_shared<AnimationClip>("Pop", 1.0f, WrapMode::Once));
    auto c = AnimatorController::FromJson(nlohmann::json::parse(R"({"states":[
        {"name":"Spin","clip":"Spin"},{"name":"SpinOnce","clip":"Spin","loop":false},
        {"name":"Pop","clip":"Pop"},{"name":"PopLoop","clip":"Pop","loop":true}]})"), "anim/controllers/Clips.json");
    // Emptied before the checks, so the states must keep their clips alive by themselves. It also
    // stops the clips from reaching other tests.
    ClipLibrary::Shared().Clear();
    struct Expect {
        const char* state;
        const char* clip;
        bool loop;
        WrapMode wrap;
    };
    for (const Expect& e : {Expect{"Spin", "Spin", true, WrapMode::Loop}, Expect{"SpinOnce", "Spin", false, WrapMode::Once},
                            Expect{"Pop", "Pop", false, WrapMode::Once}, Expect{"PopLoop", "Pop", true, WrapMode::Loop}}) {
        const auto& s = c->states()[static_cast<size_t>(c->FindState(e.state))];
        EXPECT_EQ(s.loop, e.loop) << e.state;
        EXPECT_EQ(s.clip->wrapMode(), e.wrap) << e.state;
        // SpinOnce plays with a different wrap from the registered clip but must still report
        // "Spin", not the state's name.
        EXPECT_EQ(s.clip->name(), e.clip) << e.state << ": the player knows it by the clip's name";
    }
}

// Builds a scene with an Animator on Hero and the SkeletonAnimation on its child Model, so the
// Animator has to find its model below itself.
class AnimatorInSceneData : public ::testing::Test {
protected:
    // Runs after the loader was constructed, so the loader must see component types added to the
    // registry later.
    void SetUp() override {
        registry.AddCatalogue(Engine::ComponentCatalogue::Main());
    }
    // Takes the Animator's fields as a complete JSON object, pasted in unchanged, and returns the
    // load error or an empty string.
    std::string Build(const std::string& animatorFields) {
        std::string error;
        const std::string text = std::string(R"({"objects":[{"name":"Hero","components":[{"Animator":)") + animatorFields +
                                 R"(}],"children":[{"name":"Model","components":[{"SkeletonAnimation":{}}]}]}]})";
        // The callback reports success whenever it returns, so a bad scene can only surface as an
        // exception from BuildScene, whose text LoadSceneNow puts into error.
        world.LoadSceneNow("Test", 0, [&](World& w, std::string&) {
            loader.BuildScene(w, nlohmann::json::parse(text), "scenes/Test.json");
            return true;
        }, &error);
        return error;
    }

    // Declared before the loader because members are constructed in declaration order and the
    // loader is built from it.
    ComponentRegistry registry;
    World world;
    SceneLoader loader{registry, STICKDUO_ASSET_DIR};
};

TEST_F(AnimatorInSceneData, AnAnimatorFromDataRunsItsControllerOnTheModel) {
    ASSERT_EQ(Build(R"({"controller":"Stickman","speed":0.5,"updateMode":"UnscaledTime"})"), "");
    auto* animator = world.FindByPath("/Hero")->GetComponent<Animator>();
    ASSERT_NE(animator, nullptr);
    EXPECT_FLOAT_EQ(animator->speed, 0.5f);
    EXPECT_EQ(animator->updateMode, AnimatorUpdateMode::UnscaledTime);
    // No frame has run yet, so the default state is already entered by the end of the load.
    EXPECT_EQ(animator->currentStateName(), "Idle");
    EXPECT_TRUE(animator->GetBool("Alive")) << "defaults from the controller";
    auto* model = world.FindByPath("/Hero/Model")->GetComponent<SkeletonAnimation>();
    EXPECT_TRUE(model->useUnscaledTime) << "the model plays on the Animator's clock";
    animator->SetBool("WaveHand", true);
    // One frame must be enough for the parameter to trigger the transition and for the new
    // animation to reach track 0 of the model.
    world.Frame(0.1);
    EXPECT_EQ(model->state()->CurrentAnimationName(0), "wave hand");
}

TEST_F(AnimatorInSceneData, AMissingOrMistypedControllerFailsTheSceneLoad) {
    struct Case {
        const char* fields;
        const char* expected;
    };
    // The first row spells out the whole chain, from scene, object, component and field down to
    // the controller file's own error. The others check only the end of it.
    const Case cases[] = {
        {R"({"controller":"NoSuchController"})",
         "scenes/Test.json: object /Hero: component Animator: field controller: controller \"NoSuchController\": "
         "anim/controllers/NoSuchController.json: cannot open the file"},
        {R"({"controller":7})", "field controller: expected a text"},
        {R"({"controller":"Stickman","updateMode":"Fast"})", "field updateMode: unknown value \"Fast\"; one of: Normal, UnscaledTime"},
    };
    for (const Case& c : cases) {
        const std::string error = Build(c.fields);
        EXPECT_NE(error.find(c.expected), std::string::npos) << c.fields << "\nerror: " << error;
    }
    // A load that fails part of the way must not leave Hero or Model behind in the world.
    EXPECT_EQ(world.ObjectCount(), 0u);
}
