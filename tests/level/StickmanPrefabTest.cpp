// The shipped stickman prefabs: what a level gets when it places StickmanBlue and
// StickmanRed, loaded through the scene loader with every registered component.
#include <gtest/gtest.h>

#include <memory>

#include "StickmanStage.h"
#include "level/StickmanSkin.h"
#include "platform/anim/skeleton/Skeleton.h"
#include "platform/anim/skeleton/SkeletonAnimation.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/SceneLoader.h"
#include "platform/engine/SceneManager.h"

using namespace StickmanTest;

namespace {

// A ledge with both stickmen standing on it, the player's input and a swap manager.
struct LedgeStage : StickmanStage {
    // Declared before the loader, which is built from it, so on teardown the loader goes first and
    // never outlives its registry.
    ComponentRegistry registry;
    std::unique_ptr<SceneLoader> loader;
    GameObject* blue = nullptr;
    GameObject* red = nullptr;

    // The order matters: the registry gets its catalogue and the loader its layerByName lookup
    // before BuildScene, which needs both to turn component names and the "Platforms" string into
    // objects. The loader is installed in SceneManager before the scene is built.
    LedgeStage() {
        registry.AddCatalogue(Engine::ComponentCatalogue::Main());
        loader = std::make_unique<SceneLoader>(registry, STICKDUO_ASSET_DIR);
        loader->layerByName = [](const std::string& n) { return LayerMask::NameToLayer(n); };
        SceneManager::Install({}, loader.get());
        // The 8 x 1 box centred at y = -0.5 has its top at y = 0 and runs from x = -4 to 4. The
        // stickmen start at y = 1, which puts the feet of a 2-high body on that top.
        loader->BuildScene(world, nlohmann::json::parse(R"({"objects": [
            {"name": "Ledge", "layer": "Platforms", "position": [0, -0.5],
             "components": [{"BoxCollider2D": {"size": [8, 1]}}]},
            {"name": "Blue", "prefab": "StickmanBlue", "position": [-1, 1]},
            {"name": "Red", "prefab": "StickmanRed", "position": [1, 1]},
            {"name": "Swap", "components": [{"StickmanSwapManager": {}}]}
        ]})"), "scenes/Ledge.json");
        // Looked up by the names given in the scene, not by the prefab names. Find's results are
        // checked in the first test only. The five frames after it are 0.1 s, time for the
        // controllers and animators to settle before a test reads them.
        blue = world.Find("Blue");
        red = world.Find("Red");
        Frames(5);
    }
    // A destructor's body runs before the members are destroyed, so SceneManager lets go of the
    // raw loader pointer while the loader still exists.
    ~LedgeStage() { SceneManager::Uninstall(); }
};

}  // namespace

// Both prefabs go through the same checks and may differ only in the columns of the table: order,
// character type, visible flag and skin. Order 0 starts under the player's control with its flag
// shown, order 1 starts as an AI with the flag hidden.
TEST(StickmanPrefab, BlueAndRedAreTheTwoOrdersOfOneStickman) {
    LedgeStage s;
    ASSERT_NE(s.blue, nullptr);
    ASSERT_NE(s.red, nullptr);
    struct Case {
        GameObject* object;
        int order;
        CharacterType type;
        bool flag;
        const char* skin;
    } cases[] = {
        {s.blue, 0, CharacterType::Player, true, "0_1"},
        {s.red, 1, CharacterType::AI, false, "0_2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.object->name());
        EXPECT_EQ(c.object->layer(), LayerMask::NameToLayer("Player"));
        auto* stickman = c.object->GetComponent<::Stickman>();
        ASSERT_NE(stickman, nullptr);
        EXPECT_EQ(stickman->characterType, c.type);
        EXPECT_NE(stickman->controller(), nullptr);
        EXPECT_NE(stickman->health(), nullptr);
        EXPECT_NE(stickman->FindAbility<StickmanMovement>(), nullptr);
        EXPECT_NE(stickman->FindAbility<CharacterJump>(), nullptr);
        EXPECT_NE(stickman->FindAbility<StickmanWaveHand>(), nullptr);
        auto* swap = stickman->FindAbility<StickmanSwap>();
        ASSERT_NE(swap, nullptr);
        EXPECT_EQ(swap->Order, c.order);
        EXPECT_EQ(swap->PlayerID, "Player1");
        ASSERT_TRUE(swap->playerFlag);
        EXPECT_EQ(swap->playerFlag->activeInHierarchy(), c.flag);
        ASSERT_NE(stickman->brain(), nullptr);
        // Exactly one of input and brain drives a stickman at the start: the player's has its
        // brain off, the AI's has it on.
        EXPECT_EQ(stickman->brain()->brainActive, c.type == CharacterType::AI);
        auto* model = c.object->GetComponentInChildren<SkeletonAnimation>();
        ASSERT_NE(model, nullptr);
        EXPECT_EQ(stickman->characterModel.Get(), model->gameObject());
        ASSERT_NE(model->skeleton(), nullptr);
        EXPECT_EQ(model->skeleton()->skinName(), c.skin);

        // Standing on the ledge, the animator hears it, and every table parameter is there.
        EXPECT_TRUE(stickman->controller()->State().IsGrounded);
        ASSERT_NE(stickman->animator(), nullptr);
        EXPECT_TRUE(stickman->animator()->GetBool("Grounded"));
        EXPECT_GE(stickman->pushWallAnimationParameter(), 0);
        EXPECT_EQ(stickman->animator()->currentStateName(), "Idle");

        // The skin follows the order.
        auto* skin = c.object->GetComponent<StickmanSkin>();
        ASSERT_NE(skin, nullptr);
        // Costume 3 gives "3_1" on Blue and "3_2" on Red, since the suffix is the order plus one.
        // The same call on both shows that the variant comes from the stickman, not from the
        // caller.
        skin->SetSkin(3, false);
        EXPECT_EQ(model->skeleton()->skinName(), c.order == 0 ? "3_1" : "3_2");
    }
}

TEST(StickmanPrefab, TheSwapButtonMovesControlToRedAndBack) {
    LedgeStage s;
    auto* blue = s.blue->GetComponent<::Stickman>();
    auto* red = s.red->GetComponent<::Stickman>();
    s.input.Press("Swap");
    s.Frames(2);
    EXPECT_EQ(red->characterType, CharacterType::Player);
    EXPECT_EQ(blue->characterType, CharacterType::AI);

    // Red walks; Blue stays and keeps standing.
    s.input.Hold("Horizontal");
    // Fifteen frames of 0.02 s make 0.3 s of walking. Red starts at x = 1, so passing 1.5 takes an
    // average above about 1.7 units/s, and the ledge's end at x = 4 is still far off.
    s.Frames(15);
    // No frame runs between the release and the checks below, so the animator still reports
    // "Walk". A frame added here could let it return to another state.
    s.input.Release("Horizontal");
    EXPECT_GT(s.red->transform().position().x, 1.5f);
    EXPECT_NEAR(s.blue->transform().position().x, -1.0f, 0.02f);
    EXPECT_EQ(red->animator()->currentStateName(), "Walk");

    s.input.Press("Swap");
    s.Frames(2);
    EXPECT_EQ(blue->characterType, CharacterType::Player);
}
