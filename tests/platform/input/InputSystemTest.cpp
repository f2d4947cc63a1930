/*
 * Feeds synthetic SDL events and scripted calls into an InputSystem and checks the actions, axes,
 * pointers and last device it reports. Input is gathered first and turned into state by Step, so a
 * test sends events, steps a frame and then reads; down and up edges describe the latest step and
 * are gone after the next. The InputBindingsData tests work on the bindings themselves: parsing,
 * rebinding, diffing and falling back to defaults. They compare whole binding sets through ToJson,
 * so any field that is written out counts.
 */
#include "platform/input/InputSystem.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "InputTestSupport.h"
#include "platform/engine/DataError.h"
#include "platform/engine/LogCapture.h"
#include "platform/input/Input.h"

using namespace Engine;
using namespace InputTest;

namespace {

// At the 3 per second the axis test expects, one such step moves a key axis by 3/60 = 0.05, so
// going from 0 to 1 takes 20 steps.
constexpr float kFrame = 1.0f / 60.0f;

// gtest builds a new fixture for each test, so held keys, known pads and the chosen layout do not
// carry over from one test to the next.
class InputSystemTest : public ::testing::Test {
protected:
    InputSystem input{InputBindings::Defaults()};
    void Frame(float dt = kFrame) { input.Step(dt); }
    // Puts exactly one event in a frame. Tests that need several events in the same frame call
    // HandleEvent directly and then Frame once.
    void Tap(const SDL_Event& e) {
        input.HandleEvent(e);
        Frame();
    }
};

TEST_F(InputSystemTest, DefaultKeysDriveTheirActions) {
    struct Case {
        SDL_Scancode key;
        const char* action;
        float raw;
    };
    // Raw is the signed value the key must give: the two direction pairs push their axis to -1 or
    // 1, while plain buttons read 1.
    const Case cases[] = {
        {SDL_SCANCODE_LEFT, "Horizontal", -1}, {SDL_SCANCODE_A, "Horizontal", -1},
        {SDL_SCANCODE_RIGHT, "Horizontal", 1}, {SDL_SCANCODE_D, "Horizontal", 1},
        {SDL_SCANCODE_UP, "Vertical", 1},      {SDL_SCANCODE_W, "Vertical", 1},
        {SDL_SCANCODE_DOWN, "Vertical", -1},   {SDL_SCANCODE_S, "Vertical", -1},
        {SDL_SCANCODE_SPACE, "Jump", 1},       {SDL_SCANCODE_TAB, "Swap", 1},
        {SDL_SCANCODE_C, "Camera", 1},         {SDL_SCANCODE_ESCAPE, "Pause", 1},
        {SDL_SCANCODE_P, "Pause", 1},
    };
    const char* all[] = {"Horizontal", "Vertical", "Jump", "Swap", "Camera", "Pause"};
    for (const Case& c : cases) {
        SCOPED_TRACE(SDL_GetScancodeName(c.key));
        Tap(Key(c.key, true));
        // Every action is checked, not just the bound one, so a key that also leaks into another
        // action fails. For Left, Horizontal must be -1 and the other five 0.
        for (const char* a : all) {
            float expected = std::string(a) == c.action ? c.raw : 0.0f;
            EXPECT_EQ(input.GetAxisRaw(a), expected) << a;
            EXPECT_EQ(input.State("Player2", a).raw, expected) << "Player2 shares the keyboard by default";
        }
        EXPECT_EQ(input.lastDevice(), InputDevice::Keyboard);
        // Without this release the keys would add up across cases: Left still held during the
        // Right case would give 0 instead of 1.
        Tap(Key(c.key, false));
    }
    // Both keys stay down, so the raw value is -1 + 1 = 0.
    Tap(Key(SDL_SCANCODE_LEFT, true));
    Tap(Key(SDL_SCANCODE_RIGHT, true));
    EXPECT_EQ(input.GetAxisRaw("Horizontal"), 0.0f) << "both directions cancel";
}

TEST_F(InputSystemTest, ButtonsReportDownAndUpEdgesOnceEach) {
    Tap(Key(SDL_SCANCODE_SPACE, true));
    EXPECT_TRUE(input.GetButton("Jump"));
    EXPECT_TRUE(input.GetButtonDown("Jump"));
    Tap(Key(SDL_SCANCODE_SPACE, true, /*repeat=*/true));
    EXPECT_TRUE(input.GetButton("Jump"));
    EXPECT_FALSE(input.GetButtonDown("Jump")) << "key repeat is not a new press";
    Tap(Key(SDL_SCANCODE_SPACE, false));
    EXPECT_FALSE(input.GetButton("Jump"));
    EXPECT_TRUE(input.GetButtonUp("Jump"));
    // A frame without events is enough to end the up edge.
    Frame();
    EXPECT_FALSE(input.GetButtonUp("Jump"));

    // Down and up between two frames: still one frame held.
    input.HandleEvent(Key(SDL_SCANCODE_SPACE, true));
    // The release arrives before any step has seen the press. Taking only the final key state
    // would lose the press, so the first step must report it as down and held, and the release
    // shows one step later.
    input.HandleEvent(Key(SDL_SCANCODE_SPACE, false));
    Frame();
    EXPECT_TRUE(input.GetButtonDown("Jump"));
    EXPECT_TRUE(input.GetButton("Jump"));
    // No new event is sent here: this step only delivers the release left over from the previous
    // frame.
    Frame();
    EXPECT_TRUE(input.GetButtonUp("Jump"));
    EXPECT_FALSE(input.GetButton("Jump"));

    // Two keys on one action: releasing one keeps it held.
    Tap(Key(SDL_SCANCODE_ESCAPE, true));
    Tap(Key(SDL_SCANCODE_P, true));
    // P still holds Pause, so the action neither drops nor reports an up edge. The edges belong to
    // the action as a whole, not to single keys.
    Tap(Key(SDL_SCANCODE_ESCAPE, false));
    EXPECT_TRUE(input.GetButton("Pause"));
    EXPECT_FALSE(input.GetButtonUp("Pause"));

    // P is still down from the steps above and no key-up event follows, so the focus event alone
    // has to release it.
    SDL_Event focus{};
    focus.type = SDL_WINDOWEVENT;
    focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    Tap(focus);
    EXPECT_FALSE(input.GetButton("Pause")) << "keys are let go when the window loses focus";
}

TEST_F(InputSystemTest, KeyAxesEaseInAndOutWhileRawSnaps) {
    Tap(Key(SDL_SCANCODE_RIGHT, true));
    EXPECT_EQ(input.GetAxisRaw("Horizontal"), 1.0f);
    // After one step the smoothed value is 3 * 1/60 = 0.05, while the raw value is already 1.
    EXPECT_NEAR(input.GetAxis("Horizontal"), 3.0f * kFrame, 1e-5f) << "sensitivity 3 a second";
    // From 0.05 it takes 19 more steps to reach 1. The 30 run here go past that, so the exact
    // comparison also shows that the value stops at 1.
    for (int i = 0; i < 30; ++i) Frame();
    EXPECT_EQ(input.GetAxis("Horizontal"), 1.0f);
    Tap(Key(SDL_SCANCODE_RIGHT, false));
    EXPECT_EQ(input.GetAxisRaw("Horizontal"), 0.0f);
    // One step after the release: 1 - 0.05 = 0.95.
    EXPECT_NEAR(input.GetAxis("Horizontal"), 1.0f - 3.0f * kFrame, 1e-5f) << "gravity 3 a second";
    Tap(Key(SDL_SCANCODE_LEFT, true));
    // The axis stood at 0.95. Easing straight across would give 0.90; the snap drops it to 0 first
    // and then moves one step, to -0.05.
    EXPECT_NEAR(input.GetAxis("Horizontal"), -3.0f * kFrame, 1e-5f) << "reversing snaps through 0";
    // The previous frame had raw 0 because Right was released, so going to -1 counts as a fresh
    // press even though the smoothed value was still 0.95.
    EXPECT_TRUE(input.GetButtonDown("Horizontal")) << "an axis is held while its raw value is not 0";
}

TEST_F(InputSystemTest, StickDeadZoneIsRescaledAndYIsUp) {
    struct Case {
        SDL_GameControllerAxis axis;
        float value;
        const char* action;
        float expected;
    };
    // The values fit a dead zone of 0.2 with the rest stretched to the full range: (0.6 - 0.2) /
    // (1 - 0.2) = 0.5, 0.2 gives 0 and 1 stays 1. The sign is kept. SDL counts stick down as
    // positive, so LEFTY 0.6 becomes Vertical -0.5. The right stick is listed to show that it does
    // not move Horizontal.
    const Case cases[] = {
        {SDL_CONTROLLER_AXIS_LEFTX, 0.1f, "Horizontal", 0.0f},    {SDL_CONTROLLER_AXIS_LEFTX, 0.2f, "Horizontal", 0.0f},
        {SDL_CONTROLLER_AXIS_LEFTX, 0.6f, "Horizontal", 0.5f},    {SDL_CONTROLLER_AXIS_LEFTX, -0.6f, "Horizontal", -0.5f},
        {SDL_CONTROLLER_AXIS_LEFTX, 1.0f, "Horizontal", 1.0f},    {SDL_CONTROLLER_AXIS_LEFTX, -1.0f, "Horizontal", -1.0f},
        {SDL_CONTROLLER_AXIS_LEFTY, 0.6f, "Vertical", -0.5f},     {SDL_CONTROLLER_AXIS_LEFTY, -1.0f, "Vertical", 1.0f},
        {SDL_CONTROLLER_AXIS_RIGHTX, 1.0f, "Horizontal", 0.0f},
    };
    // No pad with this id is ever opened or announced. Its first event is enough for the system to
    // count it, as the gamepadCount check after the loop shows.
    const SDL_JoystickID pad = 7;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << SDL_GameControllerGetStringForAxis(c.axis) << " " << c.value);
        Tap(PadAxis(pad, c.axis, c.value));
        // SDL carries stick positions as 16-bit integers, so a value such as 0.6 is not exact and
        // needs a tolerance.
        EXPECT_NEAR(input.GetAxisRaw(c.action), c.expected, 1e-3f);
        EXPECT_NEAR(input.GetAxis(c.action), c.expected, 1e-3f) << "stick values are not smoothed";
        // Centres the stick so that the next case starts from rest; X and Y are separate axes and
        // would otherwise stay pushed.
        Tap(PadAxis(pad, c.axis, 0.0f));
    }
    EXPECT_EQ(input.gamepadCount(), 1);
    EXPECT_EQ(input.lastDevice(), InputDevice::Gamepad);
    Tap(Key(SDL_SCANCODE_A, true));
    EXPECT_EQ(input.lastDevice(), InputDevice::Keyboard);
    // 0.15 lies below the 0.2 dead zone, so the A key pressed before it stays the latest real use.
    // The 0.9 that follows is beyond it and switches the device back.
    Tap(PadAxis(pad, SDL_CONTROLLER_AXIS_LEFTX, 0.15f));
    EXPECT_EQ(input.lastDevice(), InputDevice::Keyboard) << "a stick resting in its dead zone is not use";
    Tap(PadAxis(pad, SDL_CONTROLLER_AXIS_LEFTX, 0.9f));
    ASSERT_EQ(input.lastDevice(), InputDevice::Gamepad);
    // Keys without an action must not change the last device, neither on press nor on release. The
    // ASSERT above makes sure the loop starts from Gamepad.
    for (SDL_Scancode unbound : {SDL_SCANCODE_F11, SDL_SCANCODE_VOLUMEDOWN, SDL_SCANCODE_LALT}) {
        Tap(Key(unbound, true));
        Tap(Key(unbound, false));
        EXPECT_EQ(input.lastDevice(), InputDevice::Gamepad) << SDL_GetScancodeName(unbound) << " plays nothing";
    }
}

TEST_F(InputSystemTest, PadButtonsDriveTheirActions) {
    struct Case {
        SDL_GameControllerButton button;
        const char* action;
        float raw;
    };
    // X and Y both map to Swap, and the D-pad gives the same signed values on the axes as the
    // direction keys do.
    const Case cases[] = {
        {SDL_CONTROLLER_BUTTON_A, "Jump", 1},          {SDL_CONTROLLER_BUTTON_X, "Swap", 1},
        {SDL_CONTROLLER_BUTTON_Y, "Swap", 1},          {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, "Camera", 1},
        {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, "Camera", 1}, {SDL_CONTROLLER_BUTTON_START, "Pause", 1},
        {SDL_CONTROLLER_BUTTON_DPAD_LEFT, "Horizontal", -1}, {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, "Horizontal", 1},
        {SDL_CONTROLLER_BUTTON_DPAD_UP, "Vertical", 1},  {SDL_CONTROLLER_BUTTON_DPAD_DOWN, "Vertical", -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(SDL_GameControllerGetStringForButton(c.button));
        Tap(PadButton(3, c.button, true));
        EXPECT_EQ(input.GetAxisRaw(c.action), c.raw);
        EXPECT_TRUE(input.GetButtonDown(c.action));
        // The release gets a frame of its own, so the up edge can be read and the next case for
        // the same action, such as Y after X, sees a new down edge.
        Tap(PadButton(3, c.button, false));
        EXPECT_TRUE(input.GetButtonUp(c.action));
    }
}

TEST_F(InputSystemTest, HotPlugWithoutARealPadNeverCrashesAndRemovalReleasesButtons) {
    input.InitGamepads();
    // SDL puts a device index in the added event but an instance id in the removed event. So 0 and
    // 99 are positions in the device list, while 42 is the id of a pad.
    Tap(PadDevice(SDL_CONTROLLERDEVICEADDED, 0));    // no such device here: refused quietly
    Tap(PadDevice(SDL_CONTROLLERDEVICEADDED, 99));
    Tap(PadDevice(SDL_CONTROLLERDEVICEREMOVED, 42));  // never seen
    EXPECT_EQ(input.gamepadCount(), 0);

    // Ids 5 and 6 become known through their button events alone. They are counted and drive
    // actions, but have no opened SDL controller behind them.
    Tap(PadButton(5, SDL_CONTROLLER_BUTTON_A, true));
    Tap(PadButton(6, SDL_CONTROLLER_BUTTON_B, true));
    EXPECT_EQ(input.gamepadCount(), 2);
    EXPECT_TRUE(input.GetButton("Jump"));
    EXPECT_EQ(input.LastGamepad(), nullptr) << "pads that were not opened here cannot rumble";
    // Pad 5 still has A down and sends no button-up, so the removal itself must produce the up
    // edge for Jump.
    Tap(PadDevice(SDL_CONTROLLERDEVICEREMOVED, 5));
    EXPECT_EQ(input.gamepadCount(), 1);
    EXPECT_TRUE(input.GetButtonUp("Jump")) << "a pad pulled out lets go of its buttons";
    // Pads are addressed by their place among those present, not by id. With 5 gone, 6 moves up
    // from second to first and its A button now reaches Jump.
    Tap(PadButton(6, SDL_CONTROLLER_BUTTON_A, true));
    EXPECT_TRUE(input.GetButtonDown("Jump")) << "the remaining pad is now the first one";
}

TEST_F(InputSystemTest, ScriptedInputIsDeviceScriptAndAPressLastsOneFrame) {
    // A scripted press needs no matching release: it is down and held for one step, up in the next
    // and idle after that.
    input.Press("Jump");
    Frame();
    EXPECT_TRUE(input.GetButtonDown("Jump"));
    EXPECT_TRUE(input.GetButton("Jump"));
    EXPECT_EQ(input.lastDevice(), InputDevice::Script);
    Frame();
    EXPECT_FALSE(input.GetButton("Jump"));
    EXPECT_TRUE(input.GetButtonUp("Jump"));
    Frame();
    EXPECT_FALSE(input.GetButtonUp("Jump"));

    input.Hold("Swap");
    // Hold and release fall before the same step, so the release waits for the next one, as with a
    // quick key tap.
    input.Release("Swap");
    Frame();
    EXPECT_TRUE(input.GetButtonDown("Swap")) << "a hold released before the frame still counts once";
    Frame();
    EXPECT_TRUE(input.GetButtonUp("Swap"));

    // A key would have eased to 0.05 in this first step. The scripted value shows in full at once
    // in both the raw and the smoothed reading.
    input.SetAxis("Horizontal", 0.35f);
    Frame();
    EXPECT_FLOAT_EQ(input.GetAxis("Horizontal"), 0.35f) << "script axes are exact";
    EXPECT_FLOAT_EQ(input.GetAxisRaw("Horizontal"), 0.35f);
    input.Hold("Vertical");
    Frame();
    EXPECT_EQ(input.GetAxisRaw("Vertical"), 1.0f) << "holding an axis pushes it to +1";
    // Neither Horizontal nor Vertical was released by hand; clearing the script is what brings
    // Horizontal back to 0.
    input.ClearScript();
    Frame();
    EXPECT_EQ(input.GetAxisRaw("Horizontal"), 0.0f);

    // The part before the underscore picks the player and the rest the action. The same form works
    // for reading, as the GetButton call below shows.
    input.Hold("Player2_Camera");
    Frame();
    EXPECT_TRUE(input.State("Player2", "Camera").held);
    EXPECT_FALSE(input.State("Player1", "Camera").held) << "a player-named script goes to that player only";
    EXPECT_TRUE(input.GetButton("Player2_Camera"));

    // The capture has to exist before the first lookup, since the warning is not repeated. Two
    // reads and one Press of the same unknown name give one message in total.
    LogCapture log;
    EXPECT_FALSE(input.GetButton("Fly"));
    EXPECT_FALSE(input.GetButton("Fly"));
    input.Press("Fly");
    EXPECT_EQ(log.Count("No input action named \"Fly\""), 1) << "an unknown name is warned about once";
}

TEST_F(InputSystemTest, EachPlayerListensToItsOwnDevices) {
    InputBindings b = InputBindings::Defaults();
    // Player1 gets the keyboard and an empty pad list, which means no pad rather than every pad.
    // Player2 gets pad index 1 and no keyboard.
    b.players = {{"Player1", true, {}, true, {}}, {"Player2", false, {1}, false, {}}};
    input.SetBindings(b);
    // The indices follow the order in which pads are first heard from, so id 10 becomes pad 0 and
    // id 11 pad 1. Swapping these two lines would swap their roles.
    Tap(PadButton(10, SDL_CONTROLLER_BUTTON_A, true));  // pad 0
    Tap(PadButton(11, SDL_CONTROLLER_BUTTON_X, true));  // pad 1
    Tap(Key(SDL_SCANCODE_C, true));
    EXPECT_FALSE(input.State("Player1", "Jump").held) << "Player1 has no pad";
    EXPECT_FALSE(input.State("Player2", "Jump").held) << "pad 0 belongs to nobody";
    EXPECT_TRUE(input.State("Player2", "Swap").held);
    EXPECT_FALSE(input.State("Player1", "Swap").held);
    EXPECT_TRUE(input.State("Player1", "Camera").held);
    EXPECT_FALSE(input.State("Player2", "Camera").held) << "Player2 has no keyboard";
    EXPECT_TRUE(Input::GetButton("Player2_Swap")) << "the facade reads the current system";
    EXPECT_FALSE(Input::GetButton("Swap")) << "a plain name is Player1's";
}

// The shipped two-player layout: each player's side of the keyboard and pad drives that
// player only, shared actions stay shared, and leaving the layout gives the one-player
// keys back exactly.
TEST_F(InputSystemTest, TwoPlayersLayoutSplitsTheKeyboardAndThePads) {
    ASSERT_TRUE(input.SetLayout("TwoPlayers"));
    struct Case {
        SDL_Event event, release;
        const char* action;
        float player1, player2;
    };
    // Up has two rows because it drives both Jump and Vertical for Player2, while Space drives
    // nobody's Jump in this layout. The row order matters for the pads: 20 sends its first event
    // before 21, which makes it the first pad and so Player1's.
    const Case cases[] = {
        {Key(SDL_SCANCODE_A, true), Key(SDL_SCANCODE_A, false), "Horizontal", -1, 0},
        {Key(SDL_SCANCODE_D, true), Key(SDL_SCANCODE_D, false), "Horizontal", 1, 0},
        {Key(SDL_SCANCODE_W, true), Key(SDL_SCANCODE_W, false), "Jump", 1, 0},
        {Key(SDL_SCANCODE_LEFT, true), Key(SDL_SCANCODE_LEFT, false), "Horizontal", 0, -1},
        {Key(SDL_SCANCODE_RIGHT, true), Key(SDL_SCANCODE_RIGHT, false), "Horizontal", 0, 1},
        {Key(SDL_SCANCODE_UP, true), Key(SDL_SCANCODE_UP, false), "Jump", 0, 1},
        {Key(SDL_SCANCODE_UP, true), Key(SDL_SCANCODE_UP, false), "Vertical", 0, 1},
        {Key(SDL_SCANCODE_SPACE, true), Key(SDL_SCANCODE_SPACE, false), "Jump", 0, 0},
        {Key(SDL_SCANCODE_ESCAPE, true), Key(SDL_SCANCODE_ESCAPE, false), "Pause", 1, 1},
        {PadButton(20, SDL_CONTROLLER_BUTTON_A, true), PadButton(20, SDL_CONTROLLER_BUTTON_A, false), "Jump", 1, 0},
        {PadButton(21, SDL_CONTROLLER_BUTTON_A, true), PadButton(21, SDL_CONTROLLER_BUTTON_A, false), "Jump", 0, 1},
        {PadAxis(21, SDL_CONTROLLER_AXIS_LEFTX, -1), PadAxis(21, SDL_CONTROLLER_AXIS_LEFTX, 0), "Horizontal", 0, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.action + std::string(" ") + std::to_string(c.player1) + " " + std::to_string(c.player2));
        Tap(c.event);
        EXPECT_EQ(input.State("Player1", c.action).raw, c.player1);
        EXPECT_EQ(input.State("Player2", c.action).raw, c.player2);
        // Lets go before the next row, so that each row is measured with a single control pressed.
        Tap(c.release);
    }
    // bindings() returns the set without the layout applied, so saving it while two play does not
    // write the layout's keys into the player's own.
    EXPECT_EQ(input.bindings().ToJson(), InputBindings::Defaults().ToJson()) << "a layout is not a rebinding";

    ASSERT_TRUE(input.SetLayout(""));
    Tap(Key(SDL_SCANCODE_LEFT, true));
    EXPECT_EQ(input.State("Player1", "Horizontal").raw, -1.0f) << "one player: the arrows are Player1's again";
    Tap(Key(SDL_SCANCODE_LEFT, false));
    // Pad 20 was never removed, so 21 is still the second pad here.
    Tap(PadButton(21, SDL_CONTROLLER_BUTTON_A, true));
    EXPECT_FALSE(input.State("Player2", "Jump").held) << "one player: the second pad plays nobody";
    Tap(Key(SDL_SCANCODE_SPACE, true));
    EXPECT_TRUE(input.State("Player1", "Jump").held);
}

TEST_F(InputSystemTest, ALayoutSurvivesRebindingAndAnUnknownOneChangesNothing) {
    ASSERT_TRUE(input.SetLayout("TwoPlayers"));
    // A refused name returns false and leaves the active layout in place instead of dropping to
    // none.
    EXPECT_FALSE(input.SetLayout("FourPlayers"));
    EXPECT_EQ(input.layout(), "TwoPlayers");
    InputBindings mine = input.bindings();
    std::string why;
    // The list of seen controls is empty, so no other control can cause a refusal.
    ASSERT_TRUE(mine.BindKey({"Pause"}, SDL_SCANCODE_Q, {}, why)) << why;
    // Replacing the bindings applies the active layout again on top of the new set. Pause takes
    // the new key Q because the layout leaves that action alone, while Horizontal keeps the split
    // keys.
    input.SetBindings(mine);
    EXPECT_EQ(input.layout(), "TwoPlayers");
    Tap(Key(SDL_SCANCODE_Q, true));
    EXPECT_TRUE(input.State("Player2", "Pause").held) << "a shared action's new key drives the layout's players";
    Tap(Key(SDL_SCANCODE_LEFT, true));
    EXPECT_EQ(input.State("Player1", "Horizontal").raw, 0.0f) << "the layout's own keys still hold";
    EXPECT_EQ(input.State("Player2", "Horizontal").raw, -1.0f);
    // Released before the bindings change, so the Left press further down is a new one.
    Tap(Key(SDL_SCANCODE_LEFT, false));

    InputBindings without = InputBindings::Defaults();
    // The active layout is looked up by name in the new bindings. With none there, the system has
    // to leave it rather than keep playing keys that no longer exist.
    without.layouts.clear();
    input.SetBindings(without);
    EXPECT_EQ(input.layout(), "") << "bindings without the layout play their own players";
    Tap(Key(SDL_SCANCODE_LEFT, true));
    EXPECT_EQ(input.State("Player1", "Horizontal").raw, -1.0f);
}

TEST_F(InputSystemTest, FingersAndTheMouseArePointersInWindowPixels) {
    // SDL finger events carry positions from 0 to 1, so the window size is needed first: 0.25 *
    // 1000 = 250 and 0.5 * 2000 = 1000.
    input.screenSize(1000, 2000);
    Tap(Finger(SDL_FINGERDOWN, 4, 0.25f, 0.5f));
    ASSERT_EQ(input.pointers().size(), 1u);
    // This is a copy, so it does not follow later steps and is read anew after the next event.
    PointerState p = input.pointers()[0];
    EXPECT_EQ(p.id, 4);
    EXPECT_EQ(p.position, Vector2(250, 1000));
    EXPECT_TRUE(p.down && p.held && !p.up);
    EXPECT_EQ(input.lastDevice(), InputDevice::Touch);
    Tap(Finger(SDL_FINGERMOTION, 4, 0.3f, 0.5f));
    p = *input.Pointer(4);
    EXPECT_FALSE(p.down);
    EXPECT_EQ(p.position, Vector2(300, 1000));
    EXPECT_EQ(p.startPosition, Vector2(250, 1000));
    // One finger lands and another lifts in the same frame. The lifted one stays listed for that
    // frame so its up edge can be read, which is why two pointers are counted.
    input.HandleEvent(Finger(SDL_FINGERDOWN, 9, 0.5f, 0.5f));
    input.HandleEvent(Finger(SDL_FINGERUP, 4, 0.3f, 0.6f));
    Frame();
    EXPECT_EQ(input.pointers().size(), 2u) << "a second finger, and the first one up this frame";
    EXPECT_TRUE(input.Pointer(4)->up);
    EXPECT_TRUE(input.Pointer(9)->down);
    Frame();
    EXPECT_EQ(input.Pointer(4), nullptr) << "dropped the frame after it came up";

    // The mouse; and mouse events that SDL made up from a finger are not a second pointer.
    Tap(MouseButton(true, 10, 20, SDL_TOUCH_MOUSEID));
    EXPECT_EQ(input.Pointer(kMousePointer), nullptr);
    Tap(MouseButton(true, 10, 20));
    ASSERT_NE(input.Pointer(kMousePointer), nullptr);
    EXPECT_EQ(input.lastDevice(), InputDevice::Mouse);
    Tap(MouseMove(40, 50));
    EXPECT_EQ(input.Pointer(kMousePointer)->position, Vector2(40, 50));
    Tap(MouseButton(false, 40, 50));
    EXPECT_TRUE(input.Pointer(kMousePointer)->up);
    // With no button held, a move updates mousePosition but creates no pointer.
    Tap(MouseMove(70, 80));
    EXPECT_EQ(input.Pointer(kMousePointer), nullptr) << "hovering is no pointer";
    EXPECT_EQ(input.mousePosition(), Vector2(70, 80));

    input.PointerDown(5, 6);
    Frame();
    EXPECT_TRUE(input.Pointer(kScriptPointer)->down);
    EXPECT_EQ(input.lastDevice(), InputDevice::Script);
    // Move and lift share a frame. The pointer is reported once as up, at the last position given.
    input.PointerMove(7, 8);
    input.PointerUp(7, 8);
    Frame();
    EXPECT_TRUE(input.Pointer(kScriptPointer)->up);
    EXPECT_EQ(input.Pointer(kScriptPointer)->position, Vector2(7, 8));
}

TEST(InputBindingsData, TheShippedFileIsTheBuiltInDefaults) {
    // The shipped file and the built-in defaults hold the same data twice, so a change to one has
    // to be made in the other as well.
    InputBindings shipped = InputBindings::FromFile(InputBindings::DefaultFile());
    EXPECT_EQ(shipped.ToJson(), InputBindings::Defaults().ToJson());
    EXPECT_EQ(InputBindings::FromJson(InputBindings::Defaults().ToJson()).ToJson(), InputBindings::Defaults().ToJson())
        << "what ToJson writes, FromJson reads";
}

TEST(InputBindingsData, BrokenBindingsNameTheFieldAndFallBackToDefaults) {
    struct Case {
        const char* text;
        const char* field;
    };
    // Each text has one fault, and the field is the dotted path to it. Most rows add it to the
    // minimal valid {"actions": {"Jump": {}}}. Player and layout entries may only adjust actions
    // that exist at the top, so Run is refused there, and they may not change an action's type.
    // Big_Jump fails because of its underscore, which would read like a player-qualified name.
    const Case cases[] = {
        {R"({"actions": {"Jump": {"keys": ["Spacebar"]}}})", "actions.Jump.keys"},
        {R"({"actions": {"Jump": {"buttons": ["triangle"]}}})", "actions.Jump.buttons"},
        {R"({"actions": {"Run": {"type": "axis", "padAxis": "leftz"}}})", "actions.Run.padAxis"},
        {R"({"actions": {"Run": {"type": "stick"}}})", "actions.Run.type"},
        {R"({"actions": {"Jump": {"keys": ["Space"], "negativeKeys": ["A"]}}})", "actions.Jump.negativeKeys"},
        {R"({"actions": {"Jump": {}}, "deadZone": 2})", "deadZone"},
        {R"({"actions": {"Jump": {}}, "players": {"Player1": {"gamepads": [-1]}}})", "players.Player1.gamepads"},
        {R"({"actions": {"Big_Jump": {}}})", "actions.Big_Jump"},
        {R"({"actions": {}})", "actions"},
        {R"({"actions": {"Jump": {}}, "mouse": true})", "mouse"},
        {R"({"actions": {"Jump": {}}, "players": {"Player1": {"actions": {"Run": {}}}}})", "players.Player1.actions.Run"},
        {R"({"actions": {"Jump": {}}, "players": {"P": {"actions": {"Jump": {"type": "axis"}}}}})", "players.P.actions.Jump.type"},
        {R"({"actions": {"Jump": {}}, "layouts": {"Two": {"P": {"actions": {"Jump": {"keys": ["Nope"]}}}}}})",
         "layouts.Two.P.actions.Jump.keys"},
        {R"({"actions": {"Jump": {}}, "layouts": {"Two": {}}})", "layouts.Two"},
    };
    for (const Case& c : cases) {
        try {
            InputBindings::FromText(c.text, "input.json");
            // Records the failure without leaving the loop, so the remaining cases still run.
            ADD_FAILURE() << "accepted " << c.text;
        } catch (const DataError& e) {
            EXPECT_EQ(e.field(), c.field) << e.what();
        }
    }
    auto dir = std::filesystem::temp_directory_path() / ("stickduo-input-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
    std::filesystem::create_directories(dir);
    {
        // The stream is a temporary that closes at the end of this statement, so the text is on
        // disk before it is loaded.
        std::ofstream(dir / "input.json") << R"({"actions": {"Jump": {"keys": ["Nope"]}}})";
    }
    LogCapture log;
    // Unlike FromText, this does not throw: it logs the field and returns the full defaults, with
    // nothing kept from the broken file. A missing file gives the defaults too.
    InputBindings b = InputBindings::LoadOrDefaults(dir / "input.json");
    EXPECT_EQ(b.ToJson(), InputBindings::Defaults().ToJson());
    EXPECT_TRUE(log.HasFragment(LogLevel::Error, "actions.Jump.keys"));
    EXPECT_EQ(InputBindings::LoadOrDefaults(dir / "missing.json").ToJson(), InputBindings::Defaults().ToJson());
    std::filesystem::remove_all(dir);
}

// A player's own keys: a key that a control they can see holds is refused, naming it;
// one held by a control they cannot see is taken from it; the result drives the action.
TEST(InputBindingsData, RebindingRefusesWhatAnotherSeenControlHolds) {
    InputBindings b = InputBindings::Defaults();
    // A slot without a side means the positive side of an axis, or the whole of a button.
    const BindingSlot jump{"Jump"}, left{"Horizontal", BindingSide::Negative}, right{"Horizontal"};
    // Vertical is left out on purpose, so that its keys can be taken over below.
    const std::vector<BindingSlot> seen = {left, right, jump, {"Swap"}, {"Camera"}, {"Pause"}};
    std::string why;
    EXPECT_FALSE(b.BindKey(jump, SDL_SCANCODE_TAB, seen, why));
    EXPECT_EQ(why, "Tab is already used by Swap");
    EXPECT_FALSE(b.BindKey(jump, SDL_SCANCODE_A, seen, why));
    EXPECT_EQ(why, "A is already used by Horizontal -");
    EXPECT_EQ(*b.KeysOf(jump), std::vector<SDL_Scancode>{SDL_SCANCODE_SPACE}) << "a refusal changes nothing";
    // Up belongs to Vertical, which no control shows: it moves to Jump.
    ASSERT_TRUE(b.BindKey(jump, SDL_SCANCODE_UP, seen, why)) << why;
    // Up moved from Vertical to Jump. Jump lost Space because binding replaces the slot's keys,
    // and Vertical keeps its other key, W.
    EXPECT_EQ(*b.KeysOf(jump), std::vector<SDL_Scancode>{SDL_SCANCODE_UP});
    EXPECT_EQ(*b.KeysOf({"Vertical"}), std::vector<SDL_Scancode>{SDL_SCANCODE_W});
    // A key the slot already holds among others becomes its only one.
    ASSERT_TRUE(b.BindKey(left, SDL_SCANCODE_A, seen, why)) << why;
    // Left held both the left arrow and A; binding A drops the arrow.
    EXPECT_EQ(*b.KeysOf(left), std::vector<SDL_Scancode>{SDL_SCANCODE_A});
    EXPECT_FALSE(b.BindButton(jump, SDL_CONTROLLER_BUTTON_START, seen, why));
    EXPECT_EQ(why, "Start is already used by Pause");
    ASSERT_TRUE(b.BindButton(jump, SDL_CONTROLLER_BUTTON_B, seen, why)) << why;
    EXPECT_FALSE(b.BindKey({"Jump", BindingSide::Negative}, SDL_SCANCODE_Q, seen, why)) << "a button has one side";
    EXPECT_FALSE(b.BindKey({"Fly"}, SDL_SCANCODE_Q, seen, why));

    InputSystem input(b);
    input.HandleEvent(InputTest::Key(SDL_SCANCODE_UP, true));
    input.Step(kFrame);
    EXPECT_TRUE(input.GetButtonDown("Jump"));
    EXPECT_EQ(input.keyPressed(), SDL_SCANCODE_UP);
    input.HandleEvent(InputTest::Key(SDL_SCANCODE_SPACE, true));
    input.Step(kFrame);
    EXPECT_FALSE(input.GetButton("Jump") && input.GetButtonDown("Jump")) << "Space no longer jumps";
    EXPECT_EQ(input.keyPressed(), SDL_SCANCODE_SPACE) << "an unbound key is still a press";
    // Both keys are still down, but keyPressed reports a new press for one step only and is then
    // empty.
    input.Step(kFrame);
    EXPECT_FALSE(input.keyPressed().has_value());
}

// The player's changes are stored as what differs from the shipped bindings and read
// back onto them; a damaged record names its field and changes nothing.
TEST(InputBindingsData, OverridesRoundTripAndABadOneChangesNothing) {
    const InputBindings base = InputBindings::Defaults();
    InputBindings mine = base;
    std::string why;
    // W is held by Vertical, which is not in the seen list, so it is taken from there and Vertical
    // keeps Up.
    ASSERT_TRUE(mine.BindKey({"Jump"}, SDL_SCANCODE_W, {{"Jump"}}, why));
    ASSERT_TRUE(mine.BindButton({"Horizontal", BindingSide::Negative}, SDL_CONTROLLER_BUTTON_X, {}, why));
    // Two bindings change four actions, because the actions that lost something differ from the
    // base as well: Vertical is left with Up, and Swap, which had x and y, with y. Leaving those
    // out would give W and x two owners after reading back.
    const nlohmann::json overrides = mine.OverridesFrom(base);
    EXPECT_EQ(overrides, nlohmann::json::parse(R"({"Jump": {"keys": ["W"]}, "Vertical": {"positiveKeys": ["Up"]},
        "Horizontal": {"negativeButtons": ["x"]}, "Swap": {"buttons": ["y"]}})"));
    InputBindings again = base;
    again.ApplyOverrides(overrides, "store");
    EXPECT_EQ(again.ToJson(), mine.ToJson());
    EXPECT_TRUE(base.OverridesFrom(base).empty());

    struct Case {
        const char* text;
        const char* field;
    };
    // Buttons use "keys", axes "positiveKeys" and "negativeKeys", and mixing them is an error. The
    // second row starts with a valid entry, so it would show a record that was applied halfway.
    const Case cases[] = {
        {R"({"Fly": {"keys": ["W"]}})", "Fly"},
        {R"({"Jump": {"keys": ["W"], "positiveKeys": ["Q"]}})", "Jump.positiveKeys"},
        {R"({"Jump": {"keys": ["Nope"]}})", "Jump.keys"},
        {R"({"Horizontal": {"keys": ["Q"]}})", "Horizontal.keys"},
        {R"([1, 2])", ""},
    };
    for (const Case& c : cases) {
        InputBindings target = base;
        try {
            target.ApplyOverrides(nlohmann::json::parse(c.text), "store");
            ADD_FAILURE() << "accepted " << c.text;
        } catch (const DataError& e) {
            EXPECT_EQ(e.field(), c.field) << e.what();
        }
        // Checked after the exception: a record must be accepted as a whole before any of it
        // reaches the bindings.
        EXPECT_EQ(target.ToJson(), base.ToJson()) << c.text;
    }
}

}  // namespace
