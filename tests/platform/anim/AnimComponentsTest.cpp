
/*
 * Builds small scenes from JSON text and checks what becomes of an AnimationPlayer described in
 * them: its fields, the clip it starts with, and the message when the data is wrong. The text goes
 * through SceneLoader into a World, and the clips come from the shared ClipLibrary, which must
 * know the asset folder before a scene is built.
 */
#include <gtest/gtest.h>

#include "platform/anim/AnimationPlayer.h"
#include "platform/anim/ClipLibrary.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/SceneLoader.h"

using namespace Engine;

namespace {

class AnimComponentsTest : public ::testing::Test {
protected:
    void SetUp() override {
        registry.AddCatalogue(Engine::ComponentCatalogue::Main());
        ClipLibrary::Shared().SetAssetDir(STICKDUO_ASSET_DIR);
    }
    // The library is shared by the whole process, so its folder is cleared again for the tests
    // that follow.
    void TearDown() override { ClipLibrary::Shared().SetAssetDir({}); }
    // Returns the load's error text, empty on success. The scene's path is only a label for
    // messages; the content comes from `text`.
    std::string Build(const std::string& text) {
        std::string error;
        world.LoadSceneNow("Test", 0, [&](World& w, std::string&) {
            loader.BuildScene(w, nlohmann::json::parse(text), "scenes/Test.json");
            return true;
        }, &error);
        return error;
    }

    // Declared before the loader, which is constructed from it: members are initialised in this
    // order.
    ComponentRegistry registry;
    World world;
    SceneLoader loader{registry, STICKDUO_ASSET_DIR};
};

TEST_F(AnimComponentsTest, APlayerFromDataPlaysItsDefaultClipAtStart) {
    ASSERT_EQ(Build(R"({"objects":[{"name":"T","components":[{"AnimationPlayer":
        {"clips":["Outro","Intro"],"clip":"Outro","playAutomatically":true,"ignoreTimeScale":true}}],
        "children":[{"name":"Cover","active":false}]}]})"), "");
    auto* player = world.FindByPath("/T")->GetComponent<AnimationPlayer>();
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(player->clips, (std::vector<std::string>{"Outro", "Intro"}));
    EXPECT_TRUE(player->ignoreTimeScale);
    EXPECT_TRUE(player->IsPlaying("Outro"));
    EXPECT_TRUE(world.FindByPath("/T/Cover", true)->activeSelf()) << "the clip's first pose shows the cover";
    EXPECT_NE(player->GetClip("Intro"), nullptr);
}

TEST_F(AnimComponentsTest, AMissingOrBadClipNameFailsTheSceneLoad) {
    struct Case {
        const char* fields;
        const char* expected;
    };
    const Case cases[] = {
        {R"({"clips":["Outro","NoSuchClip"]})",
         "scenes/Test.json: object /T: component AnimationPlayer: field clips[1]: clip \"NoSuchClip\": anim/NoSuchClip.json: cannot open the file"},
        {R"({"clip":"../Outro"})", "field clip: clip \"../Outro\": clip name \"../Outro\" is not a plain name"},
        {R"({"clips":"Outro"})", "field clips: expected a list"},
        {R"({"playAutomatically":1})", "field playAutomatically: expected true or false"},
    };
    for (const Case& c : cases) {
        std::string error = Build(std::string(R"({"objects":[{"name":"T","components":[{"AnimationPlayer":)") + c.fields + "}]}]}");
        // A substring match, so only the first case spells out the whole path from file to field.
        EXPECT_NE(error.find(c.expected), std::string::npos) << c.fields << "\nerror: " << error;
    }
    // One world took all the failed loads, and none left a half-built object behind.
    EXPECT_EQ(world.ObjectCount(), 0u);
}

}  // namespace
