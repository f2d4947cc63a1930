// Level 2's tutorial in the fixture level: the camera button alone first, free play until
// one stickman is through its door, then swap alone with the hand until it is pressed.
#include <gtest/gtest.h>

#include "tutorial/TutLevel2.h"
#include "tutorial/TutorialStage.h"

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

}  // namespace
