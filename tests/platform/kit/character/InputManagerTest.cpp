/*
 * Drives input managers frame by frame with scripted devices and touch calls, and checks the
 * button edges, the horizontal axis and the announced presses. Input is set between frames and
 * seen by the manager when the next frame runs, so a check comes after at least one frame unless
 * it is about a call that acts at once. The stage used by most tests records announcements from
 * the start, which lets a test compare the whole list of presses at its end.
 */
#include "platform/kit/character/InputManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "KitStage.h"

using namespace KitTest;

namespace {

// The three flags are compared as a whole, so a check also fails when an edge shows up that should
// not be there. A press reads {true, true, false}, then {false, true, false} while held, and
// {false, false, true} on release.
struct Edges {
    bool down, held, up;
    bool operator==(const Edges&) const = default;
};
Edges Read(InputManager& m, const char* action) {
    auto b = m.Button(action);
    return {b.down, b.held, b.up};
}

// The listener captures this stage by address, so the stage must stay where it was built. The name
// is copied into a string because a view need not outlive the call. The first frame starts the
// manager before a test sets its input.
struct InputStage : Stage {
    std::vector<std::string> announced;
    InputStage() {
        player1->onButtonDown.push_back([this](std::string_view a) { announced.emplace_back(a); });
        Frames(1);
    }
};

TEST(InputManager, ForPlayerFindsTheNewestEnabledManagerOfThatId) {
    Stage s;
    auto* p2 = s.world.CreateGameObject("P2")->AddComponent<InputManager>();
    p2->playerID = "Player2";
    // Keeps the default id, which is Player1, and so competes with the stage's own manager. Being
    // newer it wins until it is disabled, and then the older one is found again.
    auto* newer = s.world.CreateGameObject("Newer")->AddComponent<InputManager>();
    s.world.Commit();
    EXPECT_EQ(InputManager::ForPlayer("Player2"), p2);
    EXPECT_EQ(InputManager::ForPlayer("Player1"), newer);
    newer->enabled(false);
    EXPECT_EQ(InputManager::ForPlayer("Player1"), s.player1);
    EXPECT_EQ(InputManager::ForPlayer("Player9"), nullptr);
}

// A button's edges over frames, from the keyboard (scripted) and from touch, with every
// press announced once.
TEST(InputManager, DevicePressesAndTouchTapsGiveOneDownEachAndAreAnnounced) {
    InputStage s;
    s.input.Hold("Jump");
    s.Frames(1);
    EXPECT_EQ(Read(*s.player1, "Jump"), (Edges{true, true, false}));
    EXPECT_EQ(s.player1->lastDevice(), InputDevice::Script);
    s.Frames(1);
    EXPECT_EQ(Read(*s.player1, "Jump"), (Edges{false, true, false}));
    s.input.Release("Jump");
    s.Frames(1);
    EXPECT_EQ(Read(*s.player1, "Jump"), (Edges{false, false, true}));

    // A tap shorter than a frame still shows as a press, in the next frame the manager reads.
    s.player1->ButtonDown("Jump");
    s.player1->ButtonUp("Jump");
    EXPECT_EQ(s.player1->lastDevice(), InputDevice::Touch);
    s.Frames(1);
    EXPECT_EQ(Read(*s.player1, "Jump"), (Edges{true, true, false}));
    // The release was held back for one frame, so that the tap gives a down and then an up and
    // never both at once.
    s.Frames(1);
    EXPECT_EQ(Read(*s.player1, "Jump"), (Edges{false, false, true}));

    // Held on screen and on the keyboard at once: one press.
    s.player1->ButtonDown("Swap");
    s.Frames(1);
    s.input.Hold("Swap");
    // The key joins a button that is already held by touch, so no second down edge appears.
    s.Frames(1);
    EXPECT_EQ(Read(*s.player1, "Swap"), (Edges{false, true, false}));
    s.player1->ButtonUp("Swap");
    // Lifting the finger does not release the button while the key still holds it.
    s.Frames(1);
    EXPECT_TRUE(Read(*s.player1, "Swap").held);

    // Jump once from the script and once from the tap, and Swap once although two devices pressed
    // it.
    EXPECT_EQ(s.announced, (std::vector<std::string>{"Jump", "Jump", "Swap"}));
}

TEST(InputManager, AnnouncesPressesEvenWhenNobodyReads) {
    InputStage s;
    s.input.Press("Pause");
    s.Frames(2);
    EXPECT_EQ(s.announced, (std::vector<std::string>{"Pause"}));
}

TEST(InputManager, HorizontalTakesAPushedDeviceOverTouch) {
    InputStage s;
    s.player1->SetHorizontalMovement(-1.0f);
    s.Frames(1);
    EXPECT_EQ(s.player1->horizontal(), -1.0f);
    // The device wins because it is pushed at all, not because it is stronger: 0.5 beats a touch
    // value of -1. Once the axis is back at 0, the touch value counts again, since it stands until
    // it is set to 0.
    s.input.SetAxis("Horizontal", 0.5f);
    s.Frames(1);
    EXPECT_EQ(s.player1->horizontal(), 0.5f);
    s.input.SetAxis("Horizontal", 0.0f);
    s.Frames(1);
    EXPECT_EQ(s.player1->horizontal(), -1.0f);
    s.player1->SetHorizontalMovement(0.0f);
    s.Frames(1);
    EXPECT_EQ(s.player1->horizontal(), 0.0f);
}

TEST(InputManager, ResetDropsTouchAndHoldsKeysOffUntilReleased) {
    InputStage s;
    s.input.Hold("Jump");
    s.player1->ButtonDown("Camera");
    s.player1->SetHorizontalMovement(1.0f);
    s.Frames(2);
    // Makes sure the touch button was really held, or the check after the reset would prove
    // nothing.
    ASSERT_TRUE(s.player1->cameraHeld());
    s.player1->ResetInput();
    s.Frames(1);
    // The key is still down in the script, yet it reads as fully off, without even an up edge.
    EXPECT_EQ(Read(*s.player1, "Jump"), (Edges{false, false, false}));
    EXPECT_FALSE(s.player1->cameraHeld());
    EXPECT_EQ(s.player1->horizontal(), 0.0f);
    s.input.Release("Jump");
    // The manager needs a frame that sees the key released before a new press can count.
    s.Frames(1);
    s.input.Hold("Jump");
    s.Frames(1);
    EXPECT_EQ(Read(*s.player1, "Jump"), (Edges{true, true, false}));  // a new press counts
}

TEST(InputManager, DetectionOffReadsNothing) {
    InputStage s;
    s.player1->InputDetectionActive(false);
    s.input.Hold("Jump");
    s.input.SetAxis("Horizontal", 1.0f);
    s.player1->ButtonDown("Swap");
    s.Frames(2);
    EXPECT_EQ(Read(*s.player1, "Jump"), (Edges{false, false, false}));
    EXPECT_FALSE(s.player1->Button("Swap").held);
    EXPECT_EQ(s.player1->horizontal(), 0.0f);
    EXPECT_TRUE(s.announced.empty());
    s.player1->InputDetectionActive(true);
    // Jump was held all along, so its press begins in the first frame that is read again.
    s.Frames(1);
    EXPECT_EQ(Read(*s.player1, "Jump"), (Edges{true, true, false}));
}

TEST(InputManager, EachPlayerReadsItsOwnActions) {
    InputStage s;
    auto* p2 = s.world.CreateGameObject("P2")->AddComponent<InputManager>();
    p2->playerID = "Player2";
    s.Frames(1);
    // A manager with the id Player2 puts that id before the action name, while Player1 reads the
    // plain name. Neither may see the other's button.
    s.input.Hold("Player2_Jump");
    s.Frames(1);
    EXPECT_TRUE(p2->Button("Jump").held);
    EXPECT_FALSE(s.player1->Button("Jump").held);
    // Any action of the bindings can be read by name.
    s.input.Hold("Vertical");
    s.Frames(1);
    EXPECT_TRUE(s.player1->Button("Vertical").held);
}

}  // namespace
