/*
 * Records 40 frames of keyboard, pad, touch and scripted input, saves them, loads the file into a
 * new recorder and checks that playback gives the same states and pointers frame by frame. The
 * input system is stepped by World::Frame as a registered system, so input is fed before the frame
 * and read after it. The other tests cover replay data that must be refused, a recorder outliving
 * its input system, and vibration requests with no usable pad.
 */
#include "platform/input/InputRecorder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "InputTestSupport.h"
#include "platform/engine/World.h"
#include "platform/input/Vibration.h"

using namespace Engine;
using namespace InputTest;

namespace {

// A copy of what one live frame left behind, kept for comparison with the same frame of the
// replay.
struct Recorded {
    InputSystem::Snapshot states;
    std::vector<PointerState> pointers;
};

// A level's worth of mixed input: keys (eased axis), a stick, scripted presses, a finger.
void Drive(InputSystem& input, int frame) {
    // The key is down for the 18 frames 2 to 19. At the default 3 a second the axis climbs to
    // about 0.9 in that time, so its value changes on frames that have no event of their own.
    if (frame == 2) input.HandleEvent(Key(SDL_SCANCODE_RIGHT, true));
    if (frame == 20) input.HandleEvent(Key(SDL_SCANCODE_RIGHT, false));
    if (frame == 5 || frame == 6 || frame == 30) input.Press("Jump");
    if (frame == 8) input.HandleEvent(PadAxis(1, SDL_CONTROLLER_AXIS_LEFTY, -0.7f));
    if (frame == 12) input.HandleEvent(PadAxis(1, SDL_CONTROLLER_AXIS_LEFTY, 0.0f));
    if (frame == 14) input.Hold("Player2_Swap");
    if (frame == 16) input.Release("Player2_Swap");
    if (frame == 22) input.HandleEvent(Finger(SDL_FINGERDOWN, 3, 0.5f, 0.5f));
    if (frame == 24) input.HandleEvent(Finger(SDL_FINGERMOTION, 3, 0.6f, 0.5f));
    if (frame == 26) input.HandleEvent(Finger(SDL_FINGERUP, 3, 0.6f, 0.5f));
}

TEST(InputRecorderTest, AReplayReproducesEveryFrameAfterASaveAndLoad) {
    auto file = std::filesystem::temp_directory_path() /
                ("stickduo-replay-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + ".json");
    constexpr int kFrames = 40;
    std::vector<Recorded> live;
    {
        World world;
        InputSystem input(InputBindings::Defaults());
        world.AddSystem(&input);
        InputRecorder rec;
        rec.StartRecording(input);
        for (int f = 0; f < kFrames; ++f) {
            Drive(input, f);
            world.Frame(1.0 / 60.0);
            live.push_back({input.snapshot(), input.pointers()});
        }
        rec.StopRecording();
        EXPECT_EQ(rec.frameCount(), size_t(kFrames));
        std::string error;
        ASSERT_TRUE(rec.Save(file, &error)) << error;
        // input is declared after world and dies first, so it has to leave the world before the
        // block ends.
        world.RemoveSystem(&input);
    }

    // A new world, input system and recorder: only the file carries anything over from the live
    // run.
    World world;
    InputSystem input(InputBindings::Defaults());
    world.AddSystem(&input);
    InputRecorder replay;
    std::string error;
    ASSERT_TRUE(replay.Load(file, &error)) << error;
    EXPECT_NEAR(replay.frameSeconds(), 1.0f / 60.0f, 1e-6f);
    replay.StartPlayback(input);
    bool sawDown = false;
    for (int f = 0; f < kFrames; ++f) {
        // A hold lasts until it is released, unlike a press, so it is still in force when the
        // replay ends.
        if (f == 10) input.Hold("Camera");  // live input is ignored while a replay plays
        world.Frame(1.0 / 60.0);
        ASSERT_EQ(input.snapshot(), live[f].states) << "frame " << f;
        // An assertion that stops the test, because the loop below indexes the replayed pointers
        // by the live count.
        ASSERT_EQ(input.pointers().size(), live[f].pointers.size()) << "frame " << f;
        for (size_t i = 0; i < live[f].pointers.size(); ++i) {
            PointerState expected = live[f].pointers[i];
            // The device is the one field that differs on purpose: replayed pointers report
            // Replay, whatever produced them live.
            expected.device = InputDevice::Replay;
            EXPECT_EQ(input.pointers()[i], expected) << "frame " << f;
        }
        EXPECT_EQ(input.lastDevice(), InputDevice::Replay);
        sawDown = sawDown || input.GetButtonDown("Jump");
    }
    EXPECT_TRUE(sawDown);
    EXPECT_TRUE(replay.finished());
    EXPECT_FALSE(replay.playing());
    world.Frame(1.0 / 60.0);
    EXPECT_TRUE(input.GetButton("Camera")) << "live input takes over after the replay";
    world.RemoveSystem(&input);
    std::filesystem::remove(file);
}

TEST(InputRecorderTest, BrokenReplaysAreRefusedWithAReason) {
    InputRecorder rec;
    std::string error;
    EXPECT_FALSE(rec.FromJson(nlohmann::json::parse(R"({"version": 2})"), &error));
    EXPECT_NE(error.find("version"), std::string::npos);
    // The change names a player that is not in the "players" list, and the error has to say which.
    EXPECT_FALSE(rec.FromJson(nlohmann::json::parse(
        R"({"version": 1, "frames": 2, "players": ["Player1"], "actions": ["Jump"], "changes": [{"frame": 1, "Player9": {"Jump": 1}}]})"), &error));
    EXPECT_NE(error.find("Player9"), std::string::npos);
    // With 2 frames the valid indices are 0 and 1, so a change at frame 5 lies past the end.
    EXPECT_FALSE(rec.FromJson(nlohmann::json::parse(
        R"({"version": 1, "frames": 2, "players": ["Player1"], "actions": ["Jump"], "changes": [{"frame": 5, "Player1": {"Jump": 1}}]})"), &error));
    EXPECT_FALSE(rec.Load(std::filesystem::temp_directory_path() / "stickduo-no-such-replay.json", &error));

    // A recorder that outlives its input system is detached, not dangling.
    auto input = std::make_unique<InputSystem>(InputBindings::Defaults());
    rec.StartRecording(*input);
    // Destroyed in the middle of a recording; the recorder must let go of it and stop recording.
    input.reset();
    EXPECT_FALSE(rec.recording());
}

TEST(VibrationTest, WithoutAPadTheRequestIsKeptAndNothingRumbles) {
    int before = Vibration::requestCount();
    Vibration::Vibrate(200, 0.7f);  // no input system at all
    {
        InputSystem input(InputBindings::Defaults());
        // The pad is known from its event alone, with no opened device behind it, so the request
        // below cannot be delivered.
        input.HandleEvent(PadButton(2, SDL_CONTROLLER_BUTTON_A, true));  // a pad not opened here
        input.Step(1.0f / 60.0f);
        Vibration::Vibrate(120, 2.0f);
    }
    // Compared with the count at the start because the counter is static and other tests may have
    // raised it.
    EXPECT_EQ(Vibration::requestCount(), before + 2);
    EXPECT_EQ(Vibration::lastRequest().durationMs, 120);
    EXPECT_EQ(Vibration::lastRequest().strength, 1.0f) << "clamped";
    EXPECT_FALSE(Vibration::lastRequest().delivered);
}

}  // namespace
