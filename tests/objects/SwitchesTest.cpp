// The switches on a small stage (tests/fixtures/switches, "Level 4"): each pressed and
// released by a stickman and by the crate, the lever thrown both ways, and the camera's
// flight to a platform far away.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "SwitchStage.h"
#include "objects/ButtonSwitch.h"
#include "objects/DoubleButtonSwitch.h"
#include "objects/StickmanMovingPlatform.h"
#include "objects/ToggleSwitch.h"
#include "platform/kit/character/CharacterSwapManager.h"
#include "platform/kit/character/InputManager.h"
#include "platform/kit/managers/KitCamera.h"
#include "platform/render/Camera.h"

namespace {

// The 3 units between them take 1 s at the door's 3 units/s, so even the first trip, a 0.5 s wait
// and then the travel, ends inside the 1.7 s that DoorTrip records.
constexpr float kDoorBottom = 1.5f, kDoorTop = 4.5f;  // the door's centre, shut and open

// The door's heights over 1.7 s from the moment its button is pressed or released.
std::vector<float> DoorTrip(SwitchTest::Stage& s) {
    std::vector<float> ys;
    // 102 frames at 60 Hz are 1.7 s. Each sample is taken after its frame has run, so ys[i] is the
    // height i + 1 frames after the call.
    for (int i = 0; i < 102; ++i) {
        s.Frame();
        ys.push_back(s.Y("/Door"));
    }
    return ys;
}

TEST(ButtonSwitch, AStickmanLeavingReleasesTheDoorTheSameWayEveryTime) {
    SwitchTest::Stage s;
    auto* button = s.Get<ButtonSwitch>("/Button/Cap");
    ASSERT_NE(button, nullptr);
    std::vector<std::vector<float>> rises, falls;
    for (int trip = 0; trip < 3; ++trip) {
        SCOPED_TRACE(testing::Message() << "trip " << trip);
        // Walk also gives up after 5 s without the press, so the ASSERT after it tells the two
        // endings apart. It zeroes the input on return, which leaves the stickman standing on the
        // button while DoorTrip runs.
        s.Walk(1.0f, [&] { return button->moveToEnd; });
        ASSERT_TRUE(button->moveToEnd) << "a stickman walked onto it";
        rises.push_back(DoorTrip(s));
        EXPECT_TRUE(button->moveToEnd) << "still standing on it";
        EXPECT_LT(s.Find("/Button/Cap")->transform().localPosition().y, -0.1f) << "the cap sank";
        EXPECT_NEAR(s.Y("/Door"), kDoorTop, 0.02f);
        s.Walk(-1.0f, [&] { return !button->moveToEnd; });
        ASSERT_FALSE(button->moveToEnd) << "walked off: released";
        falls.push_back(DoorTrip(s));
        EXPECT_NEAR(s.Y("/Door"), kDoorBottom, 0.02f);
        // Walking on past -6 brings the stickman well clear of the button before the next trip and
        // gives the cap the time to rise that the check below relies on.
        s.Walk(-1.0f, [&] { return s.X("/StickmanBlue") < -6.0f; });
        EXPECT_NEAR(s.Find("/Button/Cap")->transform().localPosition().y, -0.04f, 1e-3f) << "the cap is back up";
    }
    // The first trip waits the platform's first-time delay; then every trip is alike, to
    // within the door's travel in one physics step (3 units/s × 0.02 s: the 50 Hz steps
    // fall on the 60 Hz frames differently from trip to trip).
    constexpr float kOneStep = 0.061f;
    // Sample 27 is 28 frames in, about 0.47 s, just short of the 0.5 s wait. Sample 40 is at about
    // 0.68 s: some 0.18 s of travel, or 0.55 units, well over the 0.1 asked for.
    EXPECT_NEAR(rises[0][27], kDoorBottom, 1e-3f) << "waits 0.5 s the first time";
    EXPECT_GT(rises[0][40], kDoorBottom + 0.1f);
    // Trip 0 is left out because of its wait, so the rises are measured against trip 1. The falls
    // have no such wait and are measured against trip 0.
    for (int trip = 1; trip < 3; ++trip) {
        EXPECT_GT(rises[trip][5], kDoorBottom + 0.1f) << "starts at once after the first time";
        for (size_t i = 0; i < rises[1].size(); ++i) EXPECT_NEAR(rises[trip][i], rises[1][i], kOneStep) << i;
        for (size_t i = 0; i < falls[0].size(); ++i) EXPECT_NEAR(falls[trip][i], falls[0][i], kOneStep) << i;
    }
}

TEST(ButtonSwitch, ACrateLeftOnItHoldsItAndTheEndIsReported) {
    SwitchTest::Stage s;
    auto* button = s.Get<ButtonSwitch>("/Button/Cap");
    ASSERT_FALSE(s.Manager()->movingPlatformPressed);
    s.PlaceCrate(-3.0f);
    EXPECT_TRUE(button->moveToEnd);
    // Long enough for the wait and the whole rise, so movingPlatformPressed, false at the start,
    // can turn true when the door arrives.
    s.Seconds(3.0);
    EXPECT_TRUE(button->moveToEnd) << "the crate stays: so does the press";
    EXPECT_NEAR(s.Y("/Door"), kDoorTop, 0.02f);
    EXPECT_TRUE(s.Manager()->movingPlatformPressed) << "the door reached its end";
    // The crate is moved away in one go, with no sliding off the pad, and the release must be
    // noticed within the five frames PlaceCrate runs.
    s.PlaceCrate(-10.0f);
    EXPECT_FALSE(button->moveToEnd) << "the crate gone: released";
}

TEST(ButtonSwitch, AStickmanInTheAirOverItPressesItOnlyWhenItLands) {
    SwitchTest::Stage s;
    auto* button = s.Get<ButtonSwitch>("/Button/Cap");
    Engine::Character* blue = s.Character("/StickmanBlue");
    // Zero frames here, so the loop below sees the fall from its first frame and no press can slip
    // by unchecked.
    s.Place("/StickmanBlue", -3.0f, 0.18f, 0);  // just over the pad, falling
    bool landed = false;
    for (int i = 0; i < 30 && !landed; ++i) {
        s.Frame();
        landed = blue->controller()->State().IsGrounded;
        // Compared on every frame up to the landing: a press one frame early, while still falling,
        // or one frame late fails.
        EXPECT_EQ(button->moveToEnd, landed) << "frame " << i;
    }
    EXPECT_TRUE(landed);
}

TEST(DoubleButtonSwitch, PressedWhileAnythingRestsOnEitherPad) {
    SwitchTest::Stage s;
    auto* sw = s.Get<DoubleButtonSwitch>("/Double");
    ASSERT_NE(sw, nullptr);
    const float bridge0 = s.X("/Bridge");
    s.Place("/StickmanBlue", 10.5f);
    EXPECT_TRUE(sw->moveToEnd) << "blue on pad 0";
    // Red steps onto pad 1 before blue leaves pad 0, so there is no moment with both pads empty
    // and the press must carry over from one to the other.
    s.Place("/StickmanRed", 13.5f);
    s.Place("/StickmanBlue", 8.0f);
    EXPECT_TRUE(sw->moveToEnd) << "blue gone, red stays on pad 1";
    s.Seconds(1.0);
    EXPECT_GT(s.X("/Bridge"), bridge0 + 0.5f);
    s.Place("/StickmanRed", 16.0f);
    EXPECT_FALSE(sw->moveToEnd) << "both clear";
    // Taken after the release, so the comparison below shows the direction of travel and not
    // merely that the bridge is short of its end.
    const float out = s.X("/Bridge");
    s.Frames(10);
    EXPECT_LT(s.X("/Bridge"), out) << "heading back at once";

    s.PlaceCrate(13.5f);
    EXPECT_TRUE(sw->moveToEnd) << "the crate on pad 1";
    s.Seconds(2.0);
    EXPECT_TRUE(sw->moveToEnd);
    // Both caps are down although the crate rests on pad 1 alone: they sink together with the one
    // shared press.
    for (auto& cap : sw->buttons) EXPECT_NEAR(cap->transform().localPosition().y, -0.18f, 1e-3f);
}

TEST(ToggleSwitch, WalkingThroughThrowsItAndItDrivesTheLift) {
    SwitchTest::Stage s;
    auto* lever = s.Get<ToggleSwitch>("/Lever");
    ASSERT_NE(lever, nullptr);
    EXPECT_NEAR(lever->angle(), 40.0f, 1e-3f);
    EXPECT_FALSE(lever->IsOn());
    // The lift's resting height, read before the lever is first thrown.
    const float lift0 = s.Y("/Lift");

    // Its first contact only sets the way pushing began; the push turns it from the
    // next frame on.
    s.Place("/StickmanBlue", 1.5f);
    s.Walk(1.0f, [&] { return s.X("/StickmanBlue") > 4.2f; });
    EXPECT_NEAR(lever->angle(), -40.0f, 1e-3f) << "tipped right, no further";
    EXPECT_TRUE(lever->moveToEnd);
    s.Place("/StickmanBlue", 3.0f, 0.0f, 30);  // standing still on it
    EXPECT_NEAR(lever->angle(), -40.0f, 1e-3f);
    EXPECT_GT(s.Y("/Lift"), lift0) << "rising after its delay";

    // Pushing left from standing: the way this contact's pushing began.
    s.Walk(-1.0f, [&] { return s.X("/StickmanBlue") < 1.8f; });
    EXPECT_NEAR(lever->angle(), 40.0f, 1e-3f);
    EXPECT_FALSE(lever->moveToEnd);
    // Read as soon as the lever has gone over. Only 4 frames, about 0.07 s, follow, so a wait
    // before turning back would show as no movement.
    const float high = s.Y("/Lift");
    s.Frames(4);
    EXPECT_LT(s.Y("/Lift"), high) << "back toward its start at once";

    s.Place("/StickmanBlue", 1.5f);
    // Stops as soon as the lever counts as thrown, not at a fixed x as before, so the stickman is
    // still in the contact it entered pushing right. The turn-round check below depends on that.
    s.Walk(1.0f, [&] { return lever->moveToEnd; });
    const float low = s.Y("/Lift");
    s.Frames(4);
    EXPECT_GT(s.Y("/Lift"), low) << "the second time: no delay";

    // Turning round inside the contact that began pushing right: the lever stays where
    // the push left it.
    const float left = lever->angle();
    ASSERT_LT(left, 0.0f);
    s.Walk(-1.0f, [&] { return s.X("/StickmanBlue") < 1.8f; });
    // Exact equality, with no tolerance: walking back out to the left must not turn the lever at
    // all.
    EXPECT_EQ(lever->angle(), left);
    EXPECT_TRUE(lever->moveToEnd);
}

TEST(LeverSwitch, ConvertToAngle180) {
    struct Case {
        float in, out;
    } cases[] = {{0, 0}, {40, 40}, {-40, -40}, {180, 180}, {181, -179}, {-181, 179}, {360, 0}, {725, 5}, {-725, -5}};
    for (const Case& c : cases) EXPECT_FLOAT_EQ(LeverSwitch::ConvertToAngle180(c.in), c.out) << c.in;
}

TEST(CameraFocus, AFarPlatformIsShownForTwoSecondsThenTheCameraComesBack) {
    SwitchTest::Stage s;
    auto* kit = s.Get<Engine::KitCamera>("/LevelSystems/Main Camera");
    ASSERT_NE(kit, nullptr);
    Engine::Camera* cam = kit->camera();
    Engine::Character* blue = s.Character("/StickmanBlue");
    auto* lift = s.Get<StickmanMovingPlatform>("/FarLift");
    // Beside the far button but not on it. The 30 frames let the camera settle on the stickman
    // before the lift's distance is asked for.
    s.Place("/StickmanBlue", 26.0f, 0.0f, 30);
    ASSERT_TRUE(lift->FarToCamera());

    s.Place("/StickmanBlue", 24.0f, 0.0f, 1);
    ASSERT_TRUE(kit->focusing());
    EXPECT_EQ(kit->target(), s.Find("/FarLift"));
    EXPECT_TRUE(Engine::CharacterSwapManager::SwapDisabled());
    EXPECT_FALSE(blue->controller()->enabled()) << "the stickman stands frozen";
    EXPECT_FALSE(blue->linkedInputManager()->inputDetectionActive);

    // The flight there and back: no frame jumps, never outside the level's bounds.
    const auto bounds = s.LevelManager()->levelBounds;
    float last = kit->transform().position().x, worstStep = 0.0f, nearest = 1e9f;
    int frames = 0;
    // The first 10 frames run whatever flying() says, so the loop cannot end before the flight has
    // begun. 240 frames, 4 s, is the most it may take.
    for (; frames < 60 * 4 && (frames < 10 || kit->flying()); ++frames) {
        s.Frame();
        const float x = kit->transform().position().x;
        const float halfW = cam->orthographicSize * cam->aspect();
        EXPECT_GE(x - halfW, bounds.xMin - 1e-3f);
        EXPECT_LE(x + halfW, bounds.xMax + 1e-3f);
        worstStep = std::max(worstStep, std::fabs(x - last));
        // The lift stands near x = 44, but the view's centre can go no further right than xMax -
        // halfW. With xMax 48 and halfW 8, for example, the nearest it could come is 40, so the
        // distance is measured to that.
        nearest = std::min(nearest, std::fabs(x - std::min(44.0f, bounds.xMax - halfW)));
        last = x;
        if (frames == 100) {
            EXPECT_TRUE(kit->focusing()) << "still holding at 1.7 s";
            EXPECT_FALSE(blue->controller()->enabled());
        }
    }
    EXPECT_LT(nearest, 0.3f) << "the view reached the platform";
    EXPECT_LT(worstStep, 1.2f) << "a glide, not a jump";
    EXPECT_FALSE(kit->focusing());
    EXPECT_FALSE(kit->flying()) << "back on the player within 4 s";
    EXPECT_EQ(kit->target(), blue->gameObject());
    EXPECT_FALSE(Engine::CharacterSwapManager::SwapDisabled());
    EXPECT_TRUE(blue->controller()->enabled());
    EXPECT_TRUE(blue->linkedInputManager()->inputDetectionActive);

    // The second press moves the platform without any camera move.
    s.Place("/StickmanBlue", 27.0f, 0.0f, 10);
    // The 10 frames at 27 release the button, so this is a new press. The first press had the
    // camera focusing after one frame; two are given here.
    s.Place("/StickmanBlue", 24.0f, 0.0f, 2);
    EXPECT_FALSE(kit->focusing());
    EXPECT_EQ(kit->target(), blue->gameObject());
}

TEST(CameraFocus, ALevelLeftMidFocusGivesEverythingBack) {
    SwitchTest::Stage s;
    Engine::Character* blue = s.Character("/StickmanBlue");
    s.Place("/StickmanBlue", 24.0f, 0.0f, 10);
    ASSERT_TRUE(Engine::CharacterSwapManager::SwapDisabled());
    Engine::InputManager* input = blue->linkedInputManager();
    // No frame runs between this and the checks, so control has to be given back while the camera
    // is being switched off, not on a later update.
    s.Find("/LevelSystems/Main Camera")->SetActive(false);
    EXPECT_FALSE(Engine::CharacterSwapManager::SwapDisabled());
    EXPECT_TRUE(input->inputDetectionActive);
    EXPECT_TRUE(blue->controller()->enabled());
}

}  // namespace

namespace {

TEST(CameraFocus, ACratePushedOntoTheFarButtonAsksToo) {
    SwitchTest::Stage s;
    auto* kit = s.Get<Engine::KitCamera>("/LevelSystems/Main Camera");
    // The stickman waits 4 units from the button, so only the crate can press it.
    s.Place("/StickmanBlue", 20.0f, 0.0f, 30);
    s.PlaceCrate(24.0f);
    EXPECT_TRUE(s.Get<ButtonSwitch>("/FarButton/Cap")->moveToEnd);
    EXPECT_TRUE(kit->focusing());
}

}  // namespace
