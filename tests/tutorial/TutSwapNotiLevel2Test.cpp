// The swap hint: shown while exactly one stickman is done (through its gate in a two-gate
// level, in the cage with its key in a cage level), never with another number of gates,
// and never again once swap has been pressed.
#include <gtest/gtest.h>

#include "level/StickmanCageFinishLevel.h"
#include "tutorial/TutLevel2.h"
#include "tutorial/TutSwapNotiLevel2.h"
#include "tutorial/TutorialStage.h"

namespace {

using namespace TutorialTest;

// Sets the two "done" flags the level is watched by: openedGates, or the cage's keys.
using SetFlags = std::function<void(Stage&, bool first, bool second)>;

struct LevelCase {
    const char* scene;
    int gates;
    bool hints;  // whether the hand ever shows there
};

// A cage put in place for a level without gates; inactive, so only its key flags matter.
StickmanCageFinishLevel* PlaceCage(Stage& stage) {
    Engine::GameObject* go = stage.world->CreateGameObject("Cage");
    go->SetActive(false);
    auto* cage = go->AddComponent<StickmanCageFinishLevel>();
    stage.Manager()->cage = go;
    return cage;
}

TEST(TutSwapNotiLevel2Test, ShowsWhileExactlyOneStickmanIsDone) {
    const LevelCase cases[] = {
        {"Level 2", 2, true},   // two gates: openedGates
        {"Level 3", 3, false},  // three gates: never
        {"Level 4", 0, true},   // a cage: its keyIndex
    };
    for (const LevelCase& c : cases) {
        SCOPED_TRACE(c.scene);
        Stage stage;
        stage.Load(c.scene);
        auto* hint = stage.Find("/Tutorial")->GetComponent<TutSwapNotiLevel2>();
        ASSERT_NE(hint, nullptr);
        EXPECT_EQ(hint->gateCount(), c.gates);
        // Level 2's own script keeps swap hidden until its step: the hint never points at
        // it meanwhile. Then the script is stopped and swap shown, to watch the hint alone.
        Engine::GameObject* swap = stage.Find(kSwap);
        if (auto* script = stage.Find("/Tutorial")->GetComponent<TutLevel2>(); script && script->enabled()) {
            ASSERT_FALSE(swap->activeSelf());
            stage.Manager()->openedGates = {true, false};
            stage.Frame();
            EXPECT_FALSE(stage.Shown(kSwapHand)) << "swap is hidden";
            script->StopAllCoroutines();
            stage.Manager()->openedGates = {false, false};
        }
        swap->SetActive(true);
        StickmanCageFinishLevel* cage = c.gates == 0 ? PlaceCage(stage) : nullptr;
        auto set = [&](bool first, bool second) {
            if (cage) {
                cage->keyIndex[0] = first;
                cage->keyIndex[1] = second;
            } else {
                stage.Manager()->openedGates.assign(static_cast<size_t>(c.gates), false);
                stage.Manager()->openedGates[0] = first;
                stage.Manager()->openedGates[1] = second;
            }
            stage.Frame();
        };
        const struct {
            bool first, second, shown;
        } flags[] = {{false, false, false}, {true, false, true}, {true, true, false}, {false, true, true}};
        for (const auto& f : flags) {
            set(f.first, f.second);
            EXPECT_EQ(stage.Shown(kSwapHand), c.hints && f.shown) << f.first << f.second;
        }
        if (c.hints) {
            const Engine::Vector2 hand = stage.HandAt(kSwapHand), centre = stage.Centre(kSwap);
            EXPECT_NEAR(hand.x, centre.x, 1.0f);
            EXPECT_NEAR(hand.y, centre.y, 1.0f);
            // The controls hidden for the keyboard take the hand with them; a finger brings
            // both back.
            stage.Key(SDL_SCANCODE_LEFT);
            EXPECT_FALSE(stage.Shown(kSwapHand)) << "swap is off screen for the keyboard";
            stage.Touch({540, 1500});
            EXPECT_TRUE(stage.Shown(kSwapHand));
        }
    }
}

TEST(TutSwapNotiLevel2Test, NeverShowsAgainAfterASwapPressFromAnyDevice) {
    for (const bool byKey : {false, true}) {
        SCOPED_TRACE(byKey ? "Tab key" : "touch");
        Stage stage;
        stage.Load("Level 2");
        auto* hint = stage.Find("/Tutorial")->GetComponent<TutSwapNotiLevel2>();
        stage.TapOn(kCamera);  // level 2's script lets swap show
        stage.Manager()->openedGates = {true, false};
        stage.Seconds(0.3);    // and points at it itself
        ASSERT_TRUE(stage.Shown(kSwapHand));
        if (byKey) stage.Key(SDL_SCANCODE_TAB);
        else stage.TapOn(kSwap);
        EXPECT_TRUE(hint->pressed());
        EXPECT_FALSE(stage.Shown(kSwapHand));
        stage.Manager()->openedGates = {false, true};
        stage.Seconds(1.0);
        EXPECT_FALSE(stage.Shown(kSwapHand));
    }
}

}  // namespace
