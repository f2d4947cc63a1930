// Level 2's tutorial in the fixture level: the camera button alone first, free play until
// one stickman is through its door, then swap alone with the hand until it is pressed.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "tutorial/TutLevel2.h"
#include "tutorial/TutorialStage.h"
#include "platform/ui/Text.h"

namespace {

using namespace TutorialTest;
using Controls = std::vector<std::string>;

TEST(TutLevel2Test, TeachesTheCameraThenSwapOnceAStickmanIsThrough) {
    Stage stage;
    stage.Load("Level 2");
    EXPECT_EQ(stage.ShownControls(), Controls{kCamera});
    EXPECT_TRUE(stage.Shown(kLock));
    EXPECT_TRUE(stage.Shown(kCaptionCamera));
    EXPECT_FALSE(stage.Shown(kCaptionSwap));
    ASSERT_TRUE(stage.Shown(kHand));
    EXPECT_NEAR(stage.HandAt().x, stage.Centre(kCamera).x, 1.0f);
    EXPECT_NEAR(stage.HandAt().y, stage.Centre(kCamera).y, 1.0f);
    EXPECT_EQ(stage.PressedBy(kSwap), nullptr);

    stage.TapOn(kCamera);
    EXPECT_EQ(stage.ShownControls(), (Controls{kLeft, kRight, kSwap, kJump, kCamera}));
    EXPECT_FALSE(stage.Shown(kLock));
    EXPECT_FALSE(stage.Shown(kHand));
    EXPECT_FALSE(stage.Shown(kCaptionCamera));

    // Before a door: swap works but nothing points at it, and using it does not end the
    // swap step that is still to come.
    stage.TapOn(kSwap);
    stage.Seconds(2.0);
    EXPECT_EQ(stage.ShownControls(), (Controls{kLeft, kRight, kSwap, kJump, kCamera}));
    EXPECT_FALSE(stage.Shown(kHand));
    EXPECT_FALSE(stage.Shown(kCaptionSwap));

    // The red one (order 1) through its door: everything goes, then swap comes back alone.
    stage.Manager()->OpenedGate(1);
    stage.Frames(2);
    EXPECT_EQ(stage.ShownControls(), Controls{});
    stage.Seconds(TutLevel2::kBeforeSwap);
    EXPECT_EQ(stage.ShownControls(), Controls{kSwap});
    EXPECT_TRUE(stage.Shown(kLock));
    EXPECT_TRUE(stage.Shown(kCaptionSwap));
    ASSERT_TRUE(stage.Shown(kHand));
    EXPECT_NEAR(stage.HandAt().x, stage.Centre(kSwap).x, 1.0f);
    stage.Seconds(3.0);
    EXPECT_TRUE(stage.Shown(kLock)) << "waits for a new press";

    stage.TapOn(kSwap);
    EXPECT_EQ(stage.ShownControls(), (Controls{kLeft, kRight, kSwap, kJump, kCamera}));
    EXPECT_FALSE(stage.Shown(kLock));
    EXPECT_FALSE(stage.Shown(kHand));
    EXPECT_FALSE(stage.Shown(kCaptionSwap));
}

TEST(TutLevel2Test, TheCameraKeyPassesTheCameraStep) {
    Stage stage;
    stage.Load("Level 2");
    stage.Key(SDL_SCANCODE_C);
    EXPECT_FALSE(stage.Shown(kLock));
    EXPECT_EQ(stage.ShownControls(), (Controls{kLeft, kRight, kSwap, kJump, kCamera}));
}

// Both captions say the current device's words from their first frame and switch in the
// frame the device changes, and the hand only ever points at a button on screen.
TEST(TutLevel2Test, TheCaptionsSpeakTheWordsOfTheDeviceInUse) {
    Stage stage;
    stage.Load("Level 2");
    auto caption = [&](const char* path) { return stage.Get<Engine::Text>(path)->text; };
    const std::string touchCamera = "Hold the <color=#FFD23FFF>Camera</color> button to see the whole level";
    EXPECT_EQ(caption(kCaptionCamera), touchCamera);
    ASSERT_TRUE(stage.Shown(kHand));

    struct Step {
        const char* device;
        std::function<void(Stage&)> use;
        std::string words;
        bool hand;
    };
    const Step steps[] = {
        {"the keyboard", [](Stage& s) { s.Key(SDL_SCANCODE_RIGHT); }, "Hold <color=#FFD23FFF>C</color> to see the whole level",
         false},
        {"a key bound to nothing", [](Stage& s) { s.Key(SDL_SCANCODE_F11); },
         "Hold <color=#FFD23FFF>C</color> to see the whole level", false},
        {"a pad", [](Stage& s) { s.PadButton(SDL_CONTROLLER_BUTTON_A); },
         "Hold <color=#FFD23FFF>LB</color> to see the whole level", false},
        {"a finger", [](Stage& s) { s.Touch({540, 1500}); }, touchCamera, true},
        {"the mouse after the keyboard",
         [](Stage& s) {
             s.Key(SDL_SCANCODE_SPACE);
             s.MouseClick({540, 1500});
         },
         touchCamera, true},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.device);
        step.use(stage);
        EXPECT_EQ(caption(kCaptionCamera), step.words);
        EXPECT_EQ(stage.Shown(kHand), step.hand);
        EXPECT_TRUE(stage.Shown(kLock)) << "still the camera step";
    }

    // The swap step on the keyboard: its key, no hand.
    stage.Key(SDL_SCANCODE_C);
    ASSERT_FALSE(stage.Shown(kLock));
    stage.Manager()->OpenedGate(1);
    stage.Seconds(TutLevel2::kBeforeSwap + 0.05);
    ASSERT_TRUE(stage.Shown(kCaptionSwap));
    EXPECT_EQ(caption(kCaptionSwap), "Press <color=#FFD23FFF>Tab</color> to play the other stickman");
    EXPECT_FALSE(stage.Shown(kHand));
    stage.Touch({540, 1500});
    EXPECT_EQ(caption(kCaptionSwap), "Tap <color=#FFD23FFF>Swap</color> to play the other stickman");
    EXPECT_TRUE(stage.Shown(kHand));
    stage.PadButton(SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
    EXPECT_EQ(caption(kCaptionSwap), "Press <color=#FFD23FFF>X</color> to play the other stickman");
}

}  // namespace
