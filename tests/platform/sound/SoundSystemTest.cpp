/*
 * Exercises the sound system through the handles it returns, and compares its own bookkeeping with
 * the SDL_mixer channels underneath. Time moves either by frames of a world that the system was
 * added to or by calling Advance directly. Channel 0 belongs to music and the channels above it
 * form a pool for effects, which is why several checks count one more channel than there are
 * effects. The fixture supplies a system with a device; the last two tests build their own, to
 * cover a device opened late and one that cannot be opened.
 */
#include "platform/sound/SoundSystem.h"

#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_mixer.h>

#include <cmath>
#include <cstdlib>

#include "platform/engine/LogCapture.h"
#include "platform/engine/Time.h"
#include "platform/engine/World.h"
#include "SoundTestSupport.h"

using namespace Engine;
using SoundTest::SoundFixture;

namespace {

constexpr double kFrameSeconds = 1.0 / 60.0;

// Shortens the calls below; position, blend and range keep the defaults of PlayOptions.
PlayOptions With(bool loop, float volume = 1.0f, float pitch = 1.0f) {
    PlayOptions o;
    o.loop = loop;
    o.volume = volume;
    o.pitch = pitch;
    return o;
}

class SoundSystemTest : public SoundFixture {};

TEST_F(SoundSystemTest, DummyDriverOpensADeviceWithTheEffectPoolAndMusicChannel) {
    ASSERT_TRUE(sound->deviceOpen()) << "SDL_AUDIODRIVER=dummy must still give a device";
    EXPECT_GT(sound->sampleRate(), 0);
    // Asking SDL_mixer for -1 channels changes nothing and returns the present count.
    EXPECT_EQ(Mix_AllocateChannels(-1), sound->effectChannels() + 1);
    EXPECT_EQ(sound->library().sampleRate(), sound->sampleRate()) << "clips are rendered at the device's rate";
}

TEST_F(SoundSystemTest, AOneShotEndsAfterItsLengthOfFrames) {
    World world;
    world.AddSystem(sound.get());
    SoundHandle h = sound->Play(MakeClip("half", 0.5f));
    ASSERT_TRUE(h.IsPlaying());
    EXPECT_NEAR(h.length(), 0.5f, 1e-3f);
    EXPECT_GE(h.channel(), 1) << "effects never take the music channel 0";
    EXPECT_EQ(sound->ActiveEffects(), 1);
    // The frame it starts in is not counted; then 30 frames of 1/60 s play it out.
    for (int frame = 1; frame <= 30; ++frame) {
        world.Frame(kFrameSeconds);
        ASSERT_TRUE(h.IsPlaying()) << "ended early, at frame " << frame;
    }
    // The 31st frame is the first in which the full half second has been counted.
    world.Frame(kFrameSeconds);
    EXPECT_FALSE(h.IsPlaying());
    // An ended handle gives up its channel number, since the channel may go to another sound.
    EXPECT_EQ(h.channel(), -1);
    EXPECT_EQ(sound->ActiveEffects(), 0) << "its channel is free again";
    // The world is local and the system belongs to the fixture, so they are parted before the
    // world is destroyed.
    world.RemoveSystem(sound.get());
}

TEST_F(SoundSystemTest, ALoopPlaysUntilStoppedAndTimeScaleDoesNotPauseSounds) {
    World world;
    world.AddSystem(sound.get());
    PlayOptions loop;
    loop.loop = true;
    SoundHandle h = sound->Play(MakeClip("short", 0.1f), loop);
    Time::timeScale(0.0f);
    // 2 seconds of real time, twenty rounds of the 0.1 s clip. elapsed() therefore counts the
    // whole time played, not the place within the current round.
    for (int i = 0; i < 120; ++i) world.Frame(kFrameSeconds);
    // The time scale is global, so it is put back before the checks and does not reach other
    // tests.
    Time::timeScale(1.0f);
    EXPECT_TRUE(h.IsPlaying());
    EXPECT_GT(h.elapsed(), 1.9f) << "sounds run on real time, also while the game is paused";
    h.Stop();
    EXPECT_FALSE(h.IsPlaying());
    EXPECT_EQ(sound->ActiveEffects(), 0);
    h.Stop();  // twice is harmless
    // Like the second Stop, a volume change on an ended sound must simply be ignored.
    h.SetVolume(0.5f);
    world.RemoveSystem(sound.get());
}

// Held while the game is out of sight: no sound's time runs, the mixer's channels
// stand, a sound started meanwhile waits too; released, they play on from there.
TEST_F(SoundSystemTest, HeldSoundsStandStillUntilReleased) {
    World world;
    world.AddSystem(sound.get());
    SoundHandle before = sound->Play(MakeClip("before", 0.5f));
    // The frame a sound starts in is not counted, so it takes a second one for elapsed() to leave
    // zero.
    world.Frame(kFrameSeconds);
    world.Frame(kFrameSeconds);
    const float played = before.elapsed();
    sound->paused(true);
    SoundHandle during = sound->Play(MakeClip("during", 0.2f));
    ASSERT_TRUE(during.IsPlaying());
    // 2 seconds, longer than either clip, so both would have ended if their time ran while held.
    for (int i = 0; i < 120; ++i) world.Frame(kFrameSeconds);
    EXPECT_TRUE(before.IsPlaying());
    EXPECT_TRUE(during.IsPlaying()) << "a 0.2 s sound started while held has not played out";
    // Exact equality is meant: not even a fraction of a frame may be added while held.
    EXPECT_EQ(before.elapsed(), played);
    EXPECT_EQ(Mix_Paused(before.channel()), 1);
    EXPECT_EQ(Mix_Paused(during.channel()), 1);
    sound->paused(false);
    EXPECT_EQ(Mix_Paused(before.channel()), 0);
    // 40 frames are 0.67 s, enough for what is left of the 0.5 s sound and for all of the 0.2 s
    // one.
    for (int i = 0; i < 40; ++i) world.Frame(kFrameSeconds);
    EXPECT_FALSE(before.IsPlaying()) << "played out after the release";
    EXPECT_FALSE(during.IsPlaying());
    world.RemoveSystem(sound.get());
}

TEST_F(SoundSystemTest, PositionalLevelFallsLinearlyToSilenceAtMaxDistance) {
    struct Case {
        float x, y, blend, maxDistance, gain;
    };
    // The gain is 1 - blend * min(distance / maxDistance, 1). At (3, 4) the distance is 5, so full
    // blend gives 0.5; at (5, 0) with blend 0.5 it is 1 - 0.5 * 0.5 = 0.75. Blend 0 ignores the
    // distance, and beyond the range the level stays at zero.
    const Case cases[] = {
        {0, 0, 1, 10, 1.0f},  {5, 0, 1, 10, 0.5f},   {0, -5, 1, 10, 0.5f}, {10, 0, 1, 10, 0.0f},
        {15, 0, 1, 10, 0.0f}, {3, 4, 1, 10, 0.5f},   {10, 0, 0, 10, 1.0f}, {10, 0, 0.5f, 10, 0.5f},
        {5, 0, 0.5f, 10, 0.75f},
    };
    auto clip = MakeClip("tone", 1.0f);
    sound->listenerPosition({0, 0});
    for (const Case& c : cases) {
        PlayOptions o;
        o.spatialBlend = c.blend;
        o.maxDistance = c.maxDistance;
        o.position = {c.x, c.y};
        SoundHandle h = sound->Play(clip, o);
        SCOPED_TRACE(testing::Message() << "at (" << c.x << ", " << c.y << ") blend " << c.blend);
        EXPECT_NEAR(h.gain(), c.gain, 1e-4f);
        // A volume of -1 only reads the channel. MIX_MAX_VOLUME is 128, so a gain of 0.75 has to
        // arrive as 96.
        EXPECT_EQ(Mix_Volume(h.channel(), -1), static_cast<int>(std::lround(c.gain * MIX_MAX_VOLUME)))
            << "the mixer channel carries the level";
        // Frees the channel, so the cases do not pile up in the pool.
        h.Stop();
    }
    EXPECT_NEAR(SoundSystem::DistanceGain(2.5f, 10.0f), 0.75f, 1e-6f);
    // A range of zero must not be divided by; it stands for full level at any distance.
    EXPECT_EQ(SoundSystem::DistanceGain(3.0f, 0.0f), 1.0f) << "no distance set: no fall-off";
}

TEST_F(SoundSystemTest, LevelAndPanFollowTheListenerEveryFrame) {
    // An unknown name gives an invalid handle, and the same call works once the clip has been
    // added.
    SoundHandle h = sound->PlayAt("tone", {0, 0}, 10.0f, true);
    EXPECT_FALSE(h.valid()) << "no clip of that name yet";
    MakeClip("tone", 1.0f);
    h = sound->PlayAt("tone", {0, 0}, 10.0f, true);
    sound->listenerPosition({-8, 0});
    // A moved listener is heard at the next Advance. From -8 the sound is 8 units off: 1 - 8/10 =
    // 0.2.
    sound->Advance(static_cast<float>(kFrameSeconds));
    EXPECT_NEAR(h.gain(), 0.2f, 1e-4f);
    EXPECT_GT(h.pan(), 0.5f) << "the sound is to the listener's right";
    sound->listenerPosition({4, 0});
    sound->Advance(static_cast<float>(kFrameSeconds));
    // From the other side, 4 units away: 1 - 4/10 = 0.6, and the pan changes sign.
    EXPECT_NEAR(h.gain(), 0.6f, 1e-4f);
    EXPECT_LT(h.pan(), 0.0f);
    EXPECT_GE(h.pan(), -sound->settings().maxPan) << "the far ear always keeps some level";
    // Sound and listener now share a point, so the level is full and the pan is centred, with no
    // Advance in between.
    h.SetPosition({4, 0});
    EXPECT_NEAR(h.gain(), 1.0f, 1e-4f) << "moving the sound takes effect at once";
    EXPECT_NEAR(h.pan(), 0.0f, 1e-6f);
}

TEST_F(SoundSystemTest, EffectsAndMusicHaveTheirOwnVolumeAndMute) {
    // Effects and music start at different volumes, so a setting applied to the wrong group shows
    // up in the numbers.
    SoundHandle fx = sound->Play(MakeClip("fx", 2.0f), With(false, 0.8f));
    SoundHandle music = sound->PlayMusic(MakeClip("song", 3.0f), true, 0.5f);
    EXPECT_EQ(music.channel(), 0);
    EXPECT_NEAR(fx.gain(), 0.8f, 1e-4f);
    EXPECT_NEAR(music.gain(), 0.5f, 1e-4f);

    sound->effectsMuted(true);
    EXPECT_EQ(fx.gain(), 0.0f);
    EXPECT_TRUE(fx.IsPlaying()) << "muted sounds go on silently";
    // The mixer channel is turned down but not stopped, so the sound can come back at its right
    // place.
    EXPECT_EQ(Mix_Volume(fx.channel(), -1), 0);
    EXPECT_NEAR(music.gain(), 0.5f, 1e-4f) << "muting effects leaves the music alone";
    SoundHandle later = sound->Play("fx");
    EXPECT_EQ(later.gain(), 0.0f) << "sounds started while muted are silent from the start";

    sound->effectsMuted(false);
    sound->effectsVolume(0.5f);
    // The sound's own 0.8 was kept through the mute and is multiplied by the group's 0.5, giving
    // 0.4.
    EXPECT_NEAR(fx.gain(), 0.4f, 1e-4f);
    sound->musicMuted(true);
    EXPECT_EQ(music.gain(), 0.0f);
    EXPECT_NEAR(fx.gain(), 0.4f, 1e-4f);
    sound->musicMuted(false);
    sound->musicVolume(0.5f);
    // The same rule for music: 0.5 * 0.5 = 0.25.
    EXPECT_NEAR(music.gain(), 0.25f, 1e-4f);

    // Music and effects draw on one library, so a clip used as an effect can be played as music
    // too.
    SoundHandle next = sound->PlayMusic("fx");
    EXPECT_FALSE(music.IsPlaying()) << "one piece of music at a time";
    EXPECT_TRUE(next.IsPlaying());
    EXPECT_EQ(sound->music(), next);
    sound->StopMusic();
    EXPECT_FALSE(next.IsPlaying());
}

TEST_F(SoundSystemTest, AFullPoolCutsTheOldestOneShotButNeverALoop) {
    auto clip = MakeClip("tone", 5.0f);
    const int n = sound->effectChannels();
    // Started first, so choosing by age alone would cut this loop.
    SoundHandle loopHandle = sound->Play(clip, With(true));
    std::vector<SoundHandle> shots;
    // n - 1 one-shots beside the loop fill the pool exactly, and the next Play has to take a
    // channel from one of them.
    for (int i = 1; i < n; ++i) shots.push_back(sound->Play(clip));
    EXPECT_EQ(sound->ActiveEffects(), n);
    SoundHandle extra = sound->Play(clip);
    EXPECT_TRUE(extra.IsPlaying());
    EXPECT_TRUE(loopHandle.IsPlaying()) << "the loop is older but is not cut";
    EXPECT_FALSE(shots.front().IsPlaying()) << "the oldest one-shot made room";
    // channel() of a sound that was cut no longer gives its number, so it is read from the voice
    // itself.
    EXPECT_EQ(extra.channel(), shots.front().voice()->channel);
    EXPECT_EQ(sound->ActiveEffects(), n);

    sound->StopAllEffects();
    std::vector<SoundHandle> loops;
    // With loops on every channel nothing may be cut, so Play has to refuse with an invalid
    // handle.
    for (int i = 0; i < n; ++i) loops.push_back(sound->Play(clip, With(true)));
    LogCapture log;
    EXPECT_FALSE(sound->Play(clip).valid());
    EXPECT_FALSE(sound->Play(clip).valid());
    // Counts lines of every level: two refusals may leave one line between them, or a busy scene
    // would flood the log.
    EXPECT_EQ(log.Lines().size(), 1u) << "warned once";
    EXPECT_TRUE(log.HasFragment(LogLevel::Warning, "Every effect channel holds a loop"));
}

TEST_F(SoundSystemTest, PitchPlaysAResampledCopyFasterOrSlower) {
    auto clip = MakeClip("tone", 1.0f);
    SoundHandle fast = sound->Play(clip, With(false, 1.0f, 2.0f));
    SoundHandle slow = sound->Play(clip, With(false, 1.0f, 0.5f));
    // The length is divided by the pitch: 1 s becomes 0.5 s at pitch 2 and 2 s at pitch 0.5.
    EXPECT_NEAR(fast.length(), 0.5f, 1e-3f);
    EXPECT_NEAR(slow.length(), 2.0f, 1e-3f);
    // The same pointer, so no copy is made when there is nothing to resample.
    EXPECT_EQ(sound->Play(clip).clip(), clip) << "pitch 1 plays the clip itself";
}

TEST_F(SoundSystemTest, HandlesOutliveTheSystemSafely) {
    // A loop cannot run out by itself, so only the end of the system can explain that it stopped.
    SoundHandle h = sound->Play(MakeClip("tone", 1.0f), With(true));
    // From here the handle has no system behind it; its calls must do nothing and its gain must
    // read as zero.
    sound.reset();
    EXPECT_FALSE(h.IsPlaying());
    h.Stop();
    h.SetVolume(1.0f);
    EXPECT_EQ(h.gain(), 0.0f);
}

// A window starts its sound without the device and opens it after its first frame: what
// played before goes on silently to its end; what plays after reaches the mixer.
TEST(SoundSystemLateDevice, OpensLaterAndPlaysFromThenOn) {
    SoundSystem sound;
    SoundSettings settings;
    settings.openDevice = false;
    // Init returns false because no device is open, yet the system can already be used.
    EXPECT_FALSE(sound.Init(settings));
    // The vector holds the samples of both channels, so 8820 values are 4410 for each.
    auto clip = std::make_shared<AudioClip>("tone", std::vector<float>(8820, 0.2f), sound.sampleRate(), 2);
    sound.library().Add(clip);
    SoundHandle before = sound.Play("tone");
    // Nothing advances time in this test, so this sound cannot end before the later checks.
    ASSERT_TRUE(before.IsPlaying());
    ASSERT_TRUE(sound.OpenDevice()) << "SDL_AUDIODRIVER=dummy must give a device";
    EXPECT_TRUE(sound.OpenDevice()) << "opening again is harmless";
    EXPECT_EQ(Mix_AllocateChannels(-1), sound.effectChannels() + 1);
    EXPECT_TRUE(before.IsPlaying()) << "its time goes on";
    EXPECT_EQ(Mix_Playing(before.channel()), 0) << "but it was never sent to the mixer";
    // sampleRate() is read again after the device was opened, so this clip matches the rate now in
    // use.
    sound.library().Add(std::make_shared<AudioClip>("tone", std::vector<float>(8820, 0.2f), sound.sampleRate(), 2));
    SoundHandle after = sound.Play("tone");
    ASSERT_TRUE(after.IsPlaying());
    // The earlier sound still holds its channel although the mixer knows nothing of it, so the new
    // one needs another.
    EXPECT_NE(after.channel(), before.channel());
    EXPECT_EQ(Mix_Playing(after.channel()), 1);
    sound.Shutdown();
}

TEST(SoundSystemNoDevice, EverythingWorksSilentlyWithAWarningOnce) {
    const char* old = std::getenv("SDL_AUDIODRIVER");
    // Copied because setenv may invalidate the pointer from getenv. After that, the pointer is
    // only tested for null.
    std::string saved = old ? old : "";
    // The last argument 1 overwrites a value that is already set. It must come before Init, where
    // the driver is chosen.
    setenv("SDL_AUDIODRIVER", "no_such_driver", 1);
    LogCapture log;
    {
        // The inner scope ends the system before the warnings are counted, so lines logged while
        // it shuts down are included.
        SoundSystem sound;
        EXPECT_FALSE(sound.Init());
        EXPECT_FALSE(sound.deviceOpen());
        auto clip = std::make_shared<AudioClip>("tone", std::vector<float>(4410, 0.2f), sound.sampleRate(), 2);
        sound.library().Add(clip);
        SoundHandle h = sound.Play("tone");
        SoundHandle m = sound.PlayMusic("tone");
        EXPECT_TRUE(h.IsPlaying()) << "the bookkeeping goes on without a device";
        // Seven steps of 1/60 s are about 0.117 s; with no device, these calls alone carry the
        // sound to its end.
        for (int i = 0; i < 7; ++i) sound.Advance(1.0f / 60.0f);
        EXPECT_FALSE(h.IsPlaying()) << "0.1 s later it has ended";
        sound.effectsMuted(true);
        sound.StopMusic();
        EXPECT_FALSE(m.IsPlaying());
    }
    int warnings = 0;
    // Each comparison adds 0 or 1. Only warnings about missing audio count, so other lines do not
    // disturb the result.
    for (auto& line : log.Lines()) warnings += line.level == LogLevel::Warning && line.text.find("No audio") != std::string::npos;
    EXPECT_EQ(warnings, 1);
    // A variable that was not set before is removed, not left empty, so other tests find the
    // environment as it was.
    if (old) setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
    else unsetenv("SDL_AUDIODRIVER");
}

}  // namespace
