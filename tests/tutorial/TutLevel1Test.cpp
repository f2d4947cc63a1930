// Level 1's tutorial played in the fixture level with the shipped level systems and the
// tutorial overlay: one control at a time under the lock, the hand on it, the captions,
// and the waits on the exits.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "tutorial/TutLevel1.h"
#include "tutorial/TutorialStage.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIImage.h"

namespace {

using namespace TutorialTest;
using Controls = std::vector<std::string>;

class TutLevel1Test : public ::testing::Test {
protected:
    void SetUp() override { stage.Load("Level 1"); }

    std::string Caption() const { return stage.Get<Engine::Text>(kCaption)->text; }
    // The key hint under the caption, "" while it is hidden.
    std::string KeyHint() const {
        const auto* hint = stage.Get<Engine::Text>("/Tutorial/Guide/KeyHint");
        return hint && hint->gameObject()->activeInHierarchy() ? hint->text : "";
    }
    void ExpectHandOn(const std::string& control) const {
        ASSERT_TRUE(stage.Shown(kHand));
        const Engine::Vector2 hand = stage.HandAt(), c = stage.Centre(control);
        EXPECT_NEAR(hand.x, c.x, 1.0f) << control;
        EXPECT_NEAR(hand.y, c.y, 1.0f) << control;
    }

    Stage stage;
};

TEST_F(TutLevel1Test, StartsWithOnlyTheRightPadUnderTheLock) {
    EXPECT_EQ(stage.ShownControls(), Controls{kRight});
    EXPECT_TRUE(stage.Shown(kLock));
    ExpectHandOn(kRight);
    EXPECT_EQ(Caption(), "Collect <color=#00DFFBFF>Blue Key</color> to unlock <color=#00DEFBFF>Blue Door</color>");
    EXPECT_TRUE(stage.Get<Engine::UIImage>(kCaption)->enabled()) << "the caption's plate shows with its words";

    // Left and jump cannot be reached: a finger where they sit meets the dim.
    EXPECT_EQ(stage.PressedBy(kLeft), nullptr);
    EXPECT_EQ(stage.PressedBy(kJump), nullptr);
    EXPECT_EQ(stage.PressedBy(kPause), nullptr) << "the lock covers the HUD too";
    EXPECT_EQ(stage.PressedBy(kRight), stage.Get<Engine::TouchAxisPad>(kRight)) << "the lock leaves the pointed pad free";
    stage.TapOn(kJump);
    stage.Seconds(1.0);
    EXPECT_TRUE(stage.Shown(kLock)) << "nothing but right moves the script on";
    EXPECT_FALSE(stage.Get<Engine::TouchButton>(kJump)->pressedOnce());
}

TEST_F(TutLevel1Test, RunsItsStepsInOrderWithOnlyTheirControlsShown) {
    stage.HoldPad(kRight);
    EXPECT_FALSE(stage.Shown(kLock));
    EXPECT_EQ(Caption(), "");
    EXPECT_FALSE(stage.Get<Engine::UIImage>(kCaption)->enabled()) << "a cleared caption leaves no empty plate";
    // Free to walk until the blue stickman is through its door, however long it takes.
    stage.Seconds(5.0);
    EXPECT_EQ(stage.ShownControls(), Controls{kRight});
    ExpectHandOn(kRight);
    stage.Manager()->OpenedGate(0);
    stage.Seconds(TutLevel1::kAfterDoor + 0.04);
    EXPECT_EQ(stage.ShownControls(), Controls{});
    EXPECT_FALSE(stage.Shown(kHand));
    EXPECT_FALSE(stage.Shown(kLock));
    stage.Seconds(TutLevel1::kBeforeSwap);

    // Swap, then it is gone for good.
    EXPECT_EQ(stage.ShownControls(), Controls{kSwap});
    EXPECT_TRUE(stage.Shown(kLock));
    ExpectHandOn(kSwap);
    EXPECT_EQ(stage.PressedBy(kSwap), stage.Get<Engine::TouchButton>(kSwap));
    stage.TapOn(kSwap);
    EXPECT_EQ(stage.ShownControls(), Controls{});
    EXPECT_FALSE(stage.Shown(kLock));
    EXPECT_FALSE(stage.Shown(kHand));
    stage.Seconds(TutLevel1::kBeforeJump - 0.1);
    EXPECT_EQ(stage.ShownControls(), Controls{});
    stage.Seconds(0.15);

    // Jump, then only the right pad again, with the red door's caption.
    EXPECT_EQ(stage.ShownControls(), Controls{kJump});
    EXPECT_TRUE(stage.Shown(kLock));
    ExpectHandOn(kJump);
    stage.TapOn(kJump);
    EXPECT_EQ(stage.ShownControls(), Controls{});
    EXPECT_FALSE(stage.Shown(kLock));
    stage.Seconds(TutLevel1::kBeforeLastWalk + 0.05);
    EXPECT_EQ(stage.ShownControls(), Controls{kRight});
    EXPECT_TRUE(stage.Shown(kLock));
    ExpectHandOn(kRight);
    EXPECT_EQ(Caption(), "Go to the <color=#E52727FF>Red Door</color> to unlock it");

    EXPECT_EQ(KeyHint(), "") << "a finger was used last: the controls show, no key hint";
    // The right arrow key counts as the pad; then the wait on the red stickman's door.
    stage.Key(SDL_SCANCODE_RIGHT);
    EXPECT_EQ(KeyHint(), "Press Right") << "the hint stays while the door is waited for";
    EXPECT_FALSE(stage.Shown(kHand)) << "the pad is off screen for the keyboard: no hand pointing at nothing";
    EXPECT_FALSE(stage.Shown(kLock));
    stage.Seconds(3.0);
    EXPECT_EQ(stage.ShownControls(), Controls{kRight});
    EXPECT_FALSE(stage.Shown(kHand));
    stage.Touch({540, 1500});
    EXPECT_EQ(KeyHint(), "") << "back on touch";
    ExpectHandOn(kRight);
    stage.Manager()->openedGates[1] = true;  // without the win the opening would start
    stage.Seconds(TutLevel1::kAfterDoor + 0.04);
    EXPECT_EQ(stage.ShownControls(), Controls{});
    EXPECT_FALSE(stage.Shown(kHand));
    EXPECT_EQ(Caption(), "") << "cleared once the red door opens: the win's banner shows alone";
    EXPECT_FALSE(stage.Get<Engine::UIImage>(kCaption)->enabled());
}

TEST_F(TutLevel1Test, TheSwapKeyPassesTheSwapStepButOnlyOnceItIsAsked) {
    // The keyboard reaches hidden buttons: a swap press before its step does not count.
    stage.HoldPad(kRight);
    stage.Key(SDL_SCANCODE_TAB);
    stage.Manager()->OpenedGate(0);
    stage.Seconds(TutLevel1::kAfterDoor + TutLevel1::kBeforeSwap + 0.05);
    EXPECT_EQ(stage.ShownControls(), Controls{kSwap});
    stage.Seconds(1.0);
    EXPECT_TRUE(stage.Shown(kLock)) << "the step waits for a press of its own";

    // With the touch controls hidden for the keyboard, the hint says which key to press
    // instead of a hand pointing at a button that is not there.
    EXPECT_EQ(KeyHint(), "Press Tab");
    EXPECT_FALSE(stage.Shown(kHand));
    stage.Key(SDL_SCANCODE_TAB);
    EXPECT_FALSE(stage.Shown(kLock));
    EXPECT_FALSE(stage.Shown(kSwap));
    EXPECT_EQ(KeyHint(), "") << "no hint while the hand is away";
    stage.Seconds(TutLevel1::kBeforeJump + 0.05);
    ASSERT_EQ(stage.ShownControls(), Controls{kJump});
    EXPECT_EQ(KeyHint(), "Press Space");
    EXPECT_FALSE(stage.Shown(kHand));
    // Another swap press under the jump step leaves that step alone.
    stage.Key(SDL_SCANCODE_TAB);
    EXPECT_TRUE(stage.Shown(kLock));
    EXPECT_EQ(stage.ShownControls(), Controls{kJump});
    stage.Key(SDL_SCANCODE_SPACE);
    EXPECT_FALSE(stage.Shown(kLock));
}

// The jump step followed through every device: the hand on the button while it is on
// screen, the hint naming the key or pad button while it is not, switching in the frame
// the device changes.
TEST_F(TutLevel1Test, TheJumpStepSpeaksTheWordsOfTheDeviceInUse) {
    stage.HoldPad(kRight);
    stage.Manager()->OpenedGate(0);
    stage.Seconds(TutLevel1::kAfterDoor + TutLevel1::kBeforeSwap + 0.05);
    stage.TapOn(kSwap);
    stage.Seconds(TutLevel1::kBeforeJump + 0.05);
    ASSERT_EQ(stage.ShownControls(), Controls{kJump});

    struct Step {
        const char* device;
        std::function<void(Stage&)> use;
        bool hand;
        std::string hint;
    };
    const Step steps[] = {
        {"a finger", [](Stage& s) { s.Touch({540, 1500}); }, true, ""},
        {"a key bound to nothing", [](Stage& s) { s.Key(SDL_SCANCODE_F11); }, true, ""},
        {"the keyboard", [](Stage& s) { s.Key(SDL_SCANCODE_LEFT); }, false, "Press Space"},
        {"a pad", [](Stage& s) { s.PadButton(SDL_CONTROLLER_BUTTON_Y); }, false, "Press A"},
        {"the mouse", [](Stage& s) { s.MouseClick({540, 1500}); }, true, ""},
        {"the keyboard again", [](Stage& s) { s.Key(SDL_SCANCODE_A); }, false, "Press Space"},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.device);
        step.use(stage);
        if (step.hand) ExpectHandOn(kJump);
        else EXPECT_FALSE(stage.Shown(kHand));
        EXPECT_EQ(KeyHint(), step.hint);
        EXPECT_TRUE(stage.Shown(kLock)) << "none of these is a jump";
    }
}

}  // namespace
