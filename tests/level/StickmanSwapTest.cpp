// Handing control between the two stickmen of a level: depth, type, input, brains, the
// HUD's icon and button colours, and the process-wide switch that holds swapping off.
#include "level/StickmanSwapManager.h"

#include <gtest/gtest.h>

#include <vector>

#include "StickmanStage.h"
#include "platform/kit/managers/LevelManager.h"
#include "platform/ui/UIImage.h"

using namespace StickmanTest;

namespace {

const Color kBlueTint{0.2f, 0.4f, 1.0f, 1.0f};
// The alpha of 0.8 differs from the blue tint's 1, so a button whose fade ran on to full opacity
// would fail the colour check after a swap.
const Color kRedTint{1.0f, 0.3f, 0.3f, 0.8f};

// Blue (order 0, in control, z 0) and Red (order 1, AI, z 0.5) on the ground, a swap
// manager with an icon and two tinted buttons, and the level manager listing Blue.
struct SwapStage : StickmanStage {
    Stick blue, red;
    GameObject* blueFlag = nullptr;
    GameObject* redFlag = nullptr;
    StickmanSwapManager* manager = nullptr;
    LevelManager* level = nullptr;
    UIImage* icon = nullptr;
    std::vector<UIImage*> buttons;
    std::vector<GameObject*> swapEvents;

    // Keeps the originators of character swap events in the order they arrive and passes over
    // other event types. The log pointer is used unchecked, so it must be set before listening
    // starts.
    struct EventLog : EngineEventListener {
        std::vector<GameObject*>* log = nullptr;
        void OnEngineEvent(const EngineEvent& e) override {
            if (e.type == EngineEventType::CharacterSwap) log->push_back(e.originator);
        }
    } events;

    // Which player flags are active, and how many icons the HUD has.
    explicit SwapStage(bool blueFlagOn = true, bool redFlagOn = false, int icons = 2) {
        Ground();
        blue = Stickman("Blue", {-2.0f, 0.0f}, CharacterType::Player, 0);
        red = Stickman("Red", {2.0f, 0.0f}, CharacterType::AI, 1);
        // Gives Red an id of its own, so the first test can tell the borrowed "Player1" from the
        // id that comes back after the second swap.
        red.stickman->playerID = "Player2";
        // Replaces the whole position. Starting at depth 0.5 while Blue is at 0 shows that a swap
        // moves a stickman relative to its own depth and does not set a fixed one.
        red.object->transform().position({2.0f, 1.0f, 0.5f});
        blueFlag = world.CreateGameObject("BlueFlag", &blue.object->transform());
        redFlag = world.CreateGameObject("RedFlag", &red.object->transform());
        // The flags are set before the first frame runs, because the tests read the starting icon
        // and colours as soon as the constructor is done.
        blueFlag->SetActive(blueFlagOn);
        redFlag->SetActive(redFlagOn);
        blue.swap->playerFlag = blueFlag;
        red.swap->playerFlag = redFlag;

        GameObject* managers = world.CreateGameObject("Managers");
        manager = managers->AddComponent<StickmanSwapManager>();
        level = managers->AddComponent<LevelManager>();
        // Blue alone is listed at the start, so finding Red at the front of Players after a swap
        // shows that the list was changed.
        level->sceneCharacters = {blue.stickman};
        icon = world.CreateGameObject("SwapIcon")->AddComponent<UIImage>();
        manager->imgSwap = icon;
        std::vector<std::string> pictures = {"kit/swap_blue", "kit/swap_red"};
        // Copies the first names, so icons may be 0 to 2; a larger count would run past the end of
        // pictures. With 1, the manager gets the blue picture alone although two stickmen exist.
        manager->imgSwaps.assign(pictures.begin(), pictures.begin() + icons);
        for (const char* name : {"Jump", "Swap"}) {
            buttons.push_back(world.CreateGameObject(name)->AddComponent<UIImage>());
            manager->imgBtns.push_back(buttons.back());
        }
        manager->colorBtns = {kBlueTint, kRedTint};
        // The log must be connected before the listener is registered, since OnEngineEvent writes
        // through it.
        events.log = &swapEvents;
        events.EventStartListening();
        Frames(3);
    }
    // Runs before the members are destroyed, so the listener is taken off while it and its log
    // still exist.
    ~SwapStage() { events.EventStopListening(); }

    // Two frames are enough for the checks on control and depth. The fade test passes 1 to catch
    // the buttons while they are still faint.
    void PressSwap(int framesAfter = 2) {
        input.Press("Swap");
        Frames(framesAfter);
    }
};

// Compares channel by channel within 1e-4, so the rounding of a finished fade does not count as a
// difference.
void ExpectColor(const Color& actual, const Color& expected, const char* what) {
    EXPECT_NEAR(actual.r, expected.r, 1e-4f) << what;
    EXPECT_NEAR(actual.g, expected.g, 1e-4f) << what;
    EXPECT_NEAR(actual.b, expected.b, 1e-4f) << what;
    EXPECT_NEAR(actual.a, expected.a, 1e-4f) << what;
}

}  // namespace

TEST(StickmanSwap, TheSwapHandsControlAndBringsTheNewStickmanToTheFront) {
    SwapStage s;
    s.PressSwap();
    EXPECT_EQ(s.red.stickman->characterType, CharacterType::Player);
    // Red takes over the id of the stickman in control, and Blue keeps it too. While Blue is AI,
    // its type and its missing input manager tell the two apart, not the id.
    EXPECT_EQ(s.red.stickman->playerID, "Player1");
    EXPECT_EQ(s.red.stickman->linkedInputManager(), s.player1);
    EXPECT_FALSE(s.red.brain->brainActive);
    EXPECT_EQ(s.blue.swap->GetCharacterType(), CharacterType::AI);
    EXPECT_EQ(s.blue.stickman->playerID, "Player1");
    EXPECT_EQ(s.blue.stickman->linkedInputManager(), nullptr);
    EXPECT_TRUE(s.blue.brain->brainActive);
    ASSERT_FALSE(s.level->Players.empty());
    EXPECT_EQ(s.level->Players.front(), s.red.stickman);
    EXPECT_EQ(s.swapEvents, (std::vector<GameObject*>{s.red.object}));
    // The steps start from each one's own depth: Red goes from 0.5 to 0.4 and Blue from 0 to 0.1.
    // Smaller z is nearer the camera.
    EXPECT_NEAR(s.red.position().z, 0.4f, 1e-5f) << "0.1 toward the camera";
    EXPECT_NEAR(s.blue.position().z, 0.1f, 1e-5f) << "0.1 away from it";

    // The input now walks Red; Blue stands.
    s.input.Hold("Horizontal");
    // Red starts at x = 2, so it has to cover more than one unit in these 20 frames, while Blue
    // must stay at -2.
    s.Frames(20);
    EXPECT_GT(s.red.position().x, 3.0f);
    EXPECT_NEAR(s.blue.position().x, -2.0f, 1e-4f);

    // Red goes back to the id it had before any swap.
    s.input.Release("Horizontal");
    s.PressSwap();
    EXPECT_EQ(s.red.stickman->playerID, "Player2");
    EXPECT_EQ(s.blue.stickman->characterType, CharacterType::Player);
}

TEST(StickmanSwap, SwappingTwiceLeavesBothAtTheirStartingDepth) {
    SwapStage s;
    const float blueZ = s.blue.position().z, redZ = s.red.position().z;
    // The two steps cancel: Blue goes 0, 0.1, 0 and Red 0.5, 0.4, 0.5. Without that, the stickmen
    // would drift in depth as a level goes on.
    s.PressSwap();
    s.PressSwap();
    EXPECT_NEAR(s.blue.position().z, blueZ, 1e-5f);
    EXPECT_NEAR(s.red.position().z, redZ, 1e-5f);
    EXPECT_EQ(s.blue.stickman->characterType, CharacterType::Player);
    EXPECT_EQ(s.red.stickman->characterType, CharacterType::AI);

    // The level won: both handed back to AI; only the one in control moves in depth.
    s.blue.swap->ResetCharacterSwap();
    // Red is already AI here, so its reset must leave the depth alone. Blue, still the player,
    // steps back from 0 to 0.1.
    s.red.swap->ResetCharacterSwap();
    EXPECT_NEAR(s.blue.position().z, blueZ + 0.1f, 1e-5f);
    EXPECT_NEAR(s.red.position().z, redZ, 1e-5f);
    EXPECT_EQ(s.blue.stickman->characterType, CharacterType::AI);
}

TEST(StickmanSwap, HandingControlBackStopsTheWalkAndResetsTheInput) {
    SwapStage s;
    // Set on the input manager itself and not through the scripted input, so the value stands for
    // a held touch that no key release will clear.
    s.player1->SetHorizontalMovement(1.0f);  // a touch pad held
    s.Frames(5);
    ASSERT_GT(s.blue.walk->horizontalMovement(), 0.5f);
    s.blue.swap->ResetCharacterSwap();
    // Checked with no frame in between: the reset itself has to clear both the walk and the input,
    // or the stickman would walk on under the AI.
    EXPECT_EQ(s.blue.walk->horizontalMovement(), 0.0f);
    EXPECT_EQ(s.player1->horizontal(), 0.0f) << "what touch held is released";
}

TEST(StickmanSwap, NothingHappensWhileSwappingIsDisabled) {
    SwapStage s;
    // The switch outlives the stage. The checks up to EnableSwap are all EXPECT, so a failing one
    // still reaches it and later tests do not start with swapping off; an ASSERT here would break
    // that.
    StickmanSwapManager::DisableSwap();
    EXPECT_TRUE(StickmanSwapManager::SwapDisabled());
    EXPECT_TRUE(CharacterSwapManager::SwapDisabled()) << "the kit's flag follows";
    s.PressSwap();
    EXPECT_EQ(s.blue.stickman->characterType, CharacterType::Player);
    EXPECT_EQ(s.red.stickman->characterType, CharacterType::AI);
    EXPECT_TRUE(s.swapEvents.empty());
    EXPECT_EQ(s.icon->spriteName, "kit/swap_blue");

    StickmanSwapManager::EnableSwap();
    EXPECT_FALSE(CharacterSwapManager::SwapDisabled());
    // A new press after enabling shows that the switch was what held the first one back, not the
    // stage's setup.
    s.PressSwap();
    EXPECT_EQ(s.red.stickman->characterType, CharacterType::Player);
}

// Builds a new stage per case, because the starting index is chosen while the stage runs its first
// frames. In the last case one icon means that Blue alone is asked; its flag is off, so Red's
// raised flag goes unseen and the index stays 0.
TEST(StickmanSwap, ThePlayerFlagChoosesTheStartingIconAndColours) {
    struct Case {
        bool blueFlag, redFlag;
        int icons;
        int expected;
    } cases[] = {
        {true, false, 2, 0},
        {false, true, 2, 1},
        {true, true, 2, 0},   // the first one found
        {false, false, 2, 0}, // none: the first
        {false, true, 1, 0},  // only as many stickmen as there are icons are asked
    };
    for (const Case& c : cases) {
        SwapStage s(c.blueFlag, c.redFlag, c.icons);
        EXPECT_EQ(s.manager->startIndex(), c.expected) << c.blueFlag << c.redFlag << c.icons;
        EXPECT_EQ(s.icon->spriteName, s.manager->imgSwaps[static_cast<size_t>(c.expected)]);
        for (UIImage* b : s.buttons) ExpectColor(b->color, c.expected == 0 ? kBlueTint : kRedTint, "start colour");
    }
}

TEST(StickmanSwap, TheIconTurnsAndTheButtonsFadeUpToTheNewColour) {
    SwapStage s;
    const float start = s.icon->transform().localRotation();
    // A single frame shows the order of things: the picture and the red, green and blue channels
    // change at once, while the alpha begins at 0.25 and climbs to the tint's 0.8.
    s.PressSwap(1);
    EXPECT_EQ(s.icon->spriteName, "kit/swap_red");
    for (UIImage* b : s.buttons) {
        EXPECT_NEAR(b->color.r, kRedTint.r, 1e-4f);
        EXPECT_LT(b->color.a, 0.5f) << "fading up from 0.25";
        EXPECT_GE(b->color.a, 0.25f);
    }
    s.Seconds(0.4f);
    // One swap turns the icon by -180 degrees, and the turn is over within 0.4 s.
    EXPECT_NEAR(s.icon->transform().localRotation(), start - 180.0f, 0.01f);
    for (UIImage* b : s.buttons) ExpectColor(b->color, kRedTint, "after the fade");

    // Two swaps in quick succession: the second turn adds to the first one running.
    const float before = s.icon->transform().localRotation();
    s.PressSwap(1);
    // Only four frames lie between the presses, so the first turn has not finished. The second
    // must add its half turn to the goal, not to the angle reached so far: -180 - 180 = -360 from
    // before. Two swaps from Red lead back to Red, hence the red picture.
    s.Frames(3);
    s.PressSwap(1);
    s.Seconds(0.5f);
    EXPECT_NEAR(s.icon->transform().localRotation(), before - 360.0f, 0.01f);
    EXPECT_EQ(s.icon->spriteName, "kit/swap_red");
}

TEST(StickmanSwap, WithNobodyInControlTheHudStaysAsItIs) {
    SwapStage s;
    // Leaves both stickmen as AI, so the press finds no player to take control from. The icon, its
    // angle and the tints must then stay as they started, or the HUD would show a swap that never
    // happened.
    s.blue.swap->ResetCharacterSwap();
    s.PressSwap();
    EXPECT_EQ(s.blue.stickman->characterType, CharacterType::AI);
    EXPECT_EQ(s.red.stickman->characterType, CharacterType::AI);
    EXPECT_TRUE(s.swapEvents.empty());
    EXPECT_EQ(s.icon->spriteName, "kit/swap_blue");
    EXPECT_FLOAT_EQ(s.icon->transform().localRotation(), 0.0f);
    for (UIImage* b : s.buttons) ExpectColor(b->color, kBlueTint, "unchanged");
}
