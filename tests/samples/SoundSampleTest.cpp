/*
 * Plays the sound sample frame by frame until its director finishes, then compares what it played
 * with the library's own list of sounds that do not loop. The fan's gain and the number of active
 * effects are sampled after each frame, so the checks at the end cover the whole run.
 */
#include "samples/SoundSample.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "platform/engine/World.h"
#include "platform/sound/AudioSource.h"
#include "samples/SoundSampleDirector.h"
#include "platform/sound/SoundTestSupport.h"

using namespace Engine;

namespace {

class SoundSampleTest : public SoundTest::SoundFixture {};

TEST_F(SoundSampleTest, PlaysEveryShippedOneShotInTurnWhileTheFanComesAndGoes) {
    World world;
    world.AddSystem(sound.get());
    SoundSampleDirector* director = SoundSample::Build(world);
    Ref<SoundSampleDirector> ref(director);
    world.Commit();
    auto* fan = world.Find("Fan")->GetComponent<AudioSource>();
    ASSERT_TRUE(fan->isPlaying());

    float quietest = 1.0f, loudest = 0.0f;
    int mostAtOnce = 0, frames = 0;
    // The cap is 3600 frames of 1/60 s, one simulated minute: a director that gets stuck fails the
    // assertion below instead of hanging the test.
    while (!director->finished() && frames < 60 * 60) {
        world.Frame(1.0 / 60.0);
        ++frames;
        quietest = std::min(quietest, fan->handle().gain());
        loudest = std::max(loudest, fan->handle().gain());
        mostAtOnce = std::max(mostAtOnce, sound->ActiveEffects());
    }
    ASSERT_TRUE(director->finished()) << "the whole set plays within a minute";

    std::vector<std::string> expected;
    for (const std::string& name : sound->library().Names())
        if (!sound->library().LoadDescription(name).loop) expected.push_back(name);
    EXPECT_EQ(director->played(), expected);
    EXPECT_EQ(std::count(expected.begin(), expected.end(), "fan"), 0) << "loops are not in the one-shot list";
    // The fan's loop counts as an active effect, so 2 means the fan plus one one-shot.
    EXPECT_EQ(mostAtOnce, 2) << "one sound at a time over the fan";
    EXPECT_EQ(quietest, 0.0f) << "the listener walks out of the fan's range";
    EXPECT_GT(loudest, 0.7f) << "and right past it (0.8 volume at the fan)";
    world.RemoveSystem(sound.get());
}

}  // namespace
