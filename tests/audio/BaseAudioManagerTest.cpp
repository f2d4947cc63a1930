// The audio layer's channels and music: the effect pool and its limits, the unlimited
// channel, looping restarts, pool growth, pitch variation, the music fades in real time,
// and the two switches owned by the kit's SoundManager.
#include "audio/BaseAudioManager.h"

#include <gtest/gtest.h>

#include "audio/AudioStage.h"
#include "platform/engine/RandomSource.h"

using namespace Utilities::Components;
using AudioTest::AudioStage;
using Engine::AudioSource;

namespace {

// Four placed sources are too few and the pool is filled up to 16, while five are enough and stay
// five. The unlimited channel is a separate child that never counts towards the pool's size.
TEST(BaseAudioManagerPool, IsFilledUpWhenSmallAndKeptWhenTheSceneGivesEnough) {
    struct Case {
        int placed;
        size_t expected;
    };
    for (Case c : {Case{0, 16}, Case{4, 16}, Case{5, 5}}) {
        AudioStage stage;
        Engine::GameObject* go = stage.world->CreateGameObject("Audio");
        // The sources must hang under the object before the frame that wakes the manager, so the
        // stage's Manager() helper, which makes its own empty object, is not used here.
        for (int i = 0; i < c.placed; ++i)
            stage.world->CreateGameObject("Placed", &go->transform())->AddComponent<AudioSource>()->playOnAwake = false;
        auto* manager = go->AddComponent<HybirdAudioManager>();
        stage.Frame();
        ASSERT_EQ(manager->SFXSources().size(), c.expected) << c.placed << " placed";
        // Placed sources were created as "Placed", so for them this also shows that the manager
        // renames them by their position in the pool.
        for (size_t i = 0; i < c.expected; ++i)
            EXPECT_EQ(manager->SFXSources()[i]->gameObject()->name(), "SFX_" + std::to_string(i));
        ASSERT_NE(manager->SFXSourceUnlimited(), nullptr);
        EXPECT_EQ(stage.world->FindByPath("/Audio/SFX_Unlimited"), manager->SFXSourceUnlimited()->gameObject());
    }
}

TEST(BaseAudioManagerPool, ALimitCountsTheChannelsPlayingThatClipOnly) {
    AudioStage stage;
    auto hit = stage.Record("Hit", 0.5f, 2);
    auto coin = stage.Record("Coin", 0.5f, 1);
    auto* m = stage.Manager();
    // No frame runs between the three requests, so the limit of 2 has to see a channel as playing
    // as soon as PlaySFX has started it.
    for (int i = 0; i < 3; ++i) m->PlaySFX("Hit");
    EXPECT_EQ(stage.PlayingOnPool(hit), 2) << "the third request plays nothing";
    m->PlaySFX("Coin");
    m->PlaySFX("COIN");  // names ignore letter case
    EXPECT_EQ(stage.PlayingOnPool(coin), 1) << "another clip's limit is its own";
    stage.Run(0.6f);  // both Hits played out: their channels count no more
    m->PlaySFX("hit");
    EXPECT_EQ(stage.PlayingOnPool(hit), 1);
    m->StopSFXByIndex(0);
    EXPECT_EQ(stage.PlayingOnPool(hit), 0);
}

TEST(BaseAudioManagerPool, OneShotsWithoutALimitShareTheUnlimitedChannel) {
    AudioStage stage;
    auto tick = stage.Record("Tick", 0.5f, 0);
    auto* m = stage.Manager();
    // 24 requests against 16 mixer channels: the last 16 ticks are left sounding and the first 8
    // have been cut.
    for (int i = 0; i < 24; ++i) m->PlaySFX("Tick");
    EXPECT_EQ(stage.PlayingOnPool(tick), 0) << "the pool is not used";
    EXPECT_EQ(stage.sound.ActiveEffects(), 16) << "every mixer channel overlaps a tick; the oldest are cut";
    EXPECT_EQ(m->SFXSources().size(), 16u) << "and the pool did not grow";
}

// With a limit of 1 a second request for a one-shot would play nothing; for a loop it rewinds the
// channel already playing, so the count stays at 1.
TEST(BaseAudioManagerPool, ALoopAskedForTwiceRestartsOnItsChannel) {
    AudioStage stage;
    auto hum = stage.Record("Hum", 0.5f, 1);
    auto* m = stage.Manager();
    m->PlaySFX("Hum", true);
    // One second is two passes of the 0.5 s clip, so a time() above 0.9 shows that the position
    // keeps adding up and does not wrap at the clip's end.
    stage.Run(1.0f);
    AudioSource* first = nullptr;
    for (const auto& ref : m->SFXSources())
        if (ref->isPlaying()) first = ref.Get();
    ASSERT_NE(first, nullptr);
    EXPECT_GT(first->time(), 0.9f) << "a loop plays on past its clip";
    m->PlaySFX("Hum", true);
    EXPECT_EQ(stage.PlayingOnPool(hum), 1);
    EXPECT_TRUE(first->isPlaying()) << "the same channel";
    EXPECT_LT(first->time(), 0.01f) << "from its start";
    // Record numbers ids from 100 within each list, so 100 is the first effect recorded, here the
    // hum.
    m->StopSFXById(100);
    EXPECT_EQ(stage.PlayingOnPool(hum), 0);
}

TEST(BaseAudioManagerPool, GrowsByOneNamedChannelWhenEveryChannelIsBusy) {
    AudioStage stage;
    // The limit of 100 lies far above the 17 requests, so only the lack of a free channel can
    // decide what happens.
    auto crowd = stage.Record("Crowd", 2.0f, 100);
    auto* m = stage.Manager();
    for (int i = 0; i < 16; ++i) m->PlaySFX("Crowd");
    EXPECT_EQ(m->SFXSources().size(), 16u);
    m->PlaySFX("Crowd");
    ASSERT_EQ(m->SFXSources().size(), 17u);
    stage.Frame();
    EXPECT_NE(stage.world->FindByPath("/Audio/SFX_16"), nullptr);
    // The new channel goes to the end of the list and plays the very request that found the others
    // busy.
    EXPECT_EQ(m->SFXSources().back()->ResolveClip(), crowd);
}

TEST(BaseAudioManagerPool, PitchVariesWithinTheMultipliersRangeOnBothSides) {
    AudioStage stage;
    stage.Record("Step", 0.05f, 0);
    stage.Record("Loop", 0.05f, 1);
    auto* m = stage.Manager();
    // A fixed seed gives the same pitches on each run, so the counts below cannot fail by chance.
    Engine::Random::InitState(7);
    int below = 0, above = 0;
    for (int i = 0; i < 200; ++i) {
        // Looping with a limit of 1 restarts the one channel on each pass, so there is a single
        // playing source to read the new pitch from.
        m->PlaySFX("Loop", true, 1.5f);
        AudioSource* s = nullptr;
        for (const auto& ref : m->SFXSources())
            if (ref->isPlaying()) s = ref.Get();
        ASSERT_NE(s, nullptr);
        // A multiplier of 1.5 allows pitches from 1 / 1.5, about 0.667, up to 1.5; the small
        // tolerance absorbs float rounding.
        ASSERT_GE(s->pitch, 1.0f / 1.5f - 1e-5f);
        ASSERT_LE(s->pitch, 1.5f + 1e-5f);
        below += s->pitch < 1.0f;
        above += s->pitch > 1.0f;
    }
    // More than 60 of 200 on each side is a loose bound: it catches a variation that goes one way
    // only without demanding an even split.
    EXPECT_GT(below, 60);
    EXPECT_GT(above, 60);
    m->PlaySFX("Loop", true, 1.0f);
    for (const auto& ref : m->SFXSources())
        if (ref->isPlaying()) {
            EXPECT_FLOAT_EQ(ref->pitch, 1.0f) << "a multiplier of 1 keeps the pitch";
        }
}

// ---- Switches ---------------------------------------------------------------------------

TEST(BaseAudioManagerSwitches, MusicSetWhileOffStartsWhenSwitchedOn) {
    AudioStage stage;
    auto tune = stage.Record("Tune", 4.0f, 0, true);
    auto* m = stage.Manager();
    m->EnableMusic(false);
    EXPECT_FALSE(Engine::SoundManager::Instance()->MusicOn()) << "the switch's one owner";
    m->PlayMusicById(100, true, 0.0f, 1.0f);
    EXPECT_EQ(m->MusicClip(), tune);
    EXPECT_FALSE(m->MusicPlaying()) << "set, not started";
    stage.Run(0.5f);
    // The pause menu's toggle reaches the manager through the SoundManager.
    Engine::SoundManager::Instance()->SetMusic(true);
    EXPECT_TRUE(m->EnabledMusic());
    EXPECT_TRUE(m->MusicPlaying());
    // The manager reports the change at once, but the mixer's gain is read only after a frame has
    // passed the level on.
    stage.Frame();
    EXPECT_FLOAT_EQ(stage.MusicGain(), 1.0f);
    Engine::SoundManager::Instance()->SetMusic(false);
    stage.Frame();
    EXPECT_TRUE(m->MusicPlaying()) << "off mutes, it does not stop";
    EXPECT_EQ(stage.MusicGain(), 0.0f);
}

TEST(BaseAudioManagerSwitches, EffectsOffMuteThePoolAndPlayNothingNew) {
    AudioStage stage;
    auto hum = stage.Record("Hum", 1.0f, 1);
    auto* m = stage.Manager();
    m->PlaySFX("Hum", true);
    Engine::SoundManager::Instance()->SetSfx(false);
    EXPECT_FALSE(m->EnabledSFX());
    for (const auto& ref : m->SFXSources()) EXPECT_TRUE(ref->mute);
    EXPECT_FALSE(m->SFXSourceUnlimited()->mute) << "the unlimited channel is left to the bus's mute";
    // The loop started before the switch is only muted and would still count as playing, so it is
    // stopped before the new request is tested.
    m->StopSFXs();
    m->PlaySFX("Hum", true);
    EXPECT_EQ(stage.PlayingOnPool(hum), 0);
    m->EnableSFX(true);
    EXPECT_TRUE(Engine::SoundManager::Instance()->SfxOn());
    m->PlaySFX("Hum", true);
    EXPECT_EQ(stage.PlayingOnPool(hum), 1);
}

TEST(BaseAudioManagerSwitches, AManagerWakesWithTheSwitchesAsThePlayerLeftThem) {
    // Declared outside the inner block so that the folder with the saved switches outlives the
    // first stage and is still there for the second.
    KitLevelTest::TempDir dir;
    {
        AudioStage stage(dir.path);
        stage.Manager()->EnableMusic(false);
        stage.Manager()->EnableSFX(false);
    }
    AudioStage stage(dir.path);  // the next run
    EXPECT_FALSE(stage.Manager()->EnabledMusic());
    EXPECT_FALSE(stage.Manager()->EnabledSFX());
}

// ---- Music ------------------------------------------------------------------------------

TEST(BaseAudioManagerMusic, FadesInOverThreeSecondsAndOutOverOneInRealTime) {
    AudioStage stage;
    auto tune = stage.Record("Tune", 10.0f, 0, true);
    auto* m = stage.Manager();
    Engine::Time::timeScale(0.0f);  // a paused level: fades go on
    m->PlayMusicById(100, true, 0.01f, 0.8f);
    EXPECT_EQ(m->MusicVolume(), 0.0f);
    // Halfway through the 3 s fade the level is 0.8 * 1.5 / 3 = 0.4. Time scale is 0 here, so a
    // fade driven by scaled time would still be at 0.
    stage.Run(1.5f);
    EXPECT_NEAR(m->MusicVolume(), 0.4f, 0.02f) << "the fade-in lasts 3 s whatever duration is asked";
    stage.Run(1.6f);
    EXPECT_FLOAT_EQ(m->MusicVolume(), 0.8f);
    EXPECT_FALSE(m->MusicFading());

    int completed = 0;
    // The 5 s asked for are not used either: the fade-out takes 1 s, so 0.5 s later the level is
    // half of 0.8.
    m->StopMusic(5.0f, [&] { ++completed; });
    stage.Run(0.5f);
    EXPECT_NEAR(m->MusicVolume(), 0.4f, 0.02f) << "down from where it played, in 1 s";
    EXPECT_TRUE(m->MusicPlaying());
    stage.Run(0.55f);
    EXPECT_FALSE(m->MusicPlaying());
    EXPECT_EQ(completed, 1);
    EXPECT_FLOAT_EQ(m->MusicVolume(), 0.8f) << "the level is back for the next start";
    // A further second makes sure that the finished fade does not call back again.
    stage.Run(1.0f);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(m->MusicClip(), tune);
}

TEST(BaseAudioManagerMusic, StartingMusicDuringAFadeOutCancelsTheStop) {
    AudioStage stage;
    stage.Record("Tune", 10.0f, 0, true);
    auto other = stage.Record("Other", 10.0f, 0, true);
    auto* m = stage.Manager();
    m->PlayMusicById(100, true, 0.0f, 1.0f);
    bool completed = false;
    m->StopMusic(1.0f, [&] { completed = true; });
    stage.Run(0.5f);
    m->PlayMusicById(101, true, 0.0f, 1.0f);
    // The replaced fade-out had 0.5 s left, so this runs well past the moment at which it would
    // have stopped the channel and called back.
    stage.Run(1.0f);
    EXPECT_TRUE(m->MusicPlaying()) << "the replaced fade never stops the new piece";
    EXPECT_EQ(stage.sound.music().clip(), other);
    EXPECT_FALSE(completed);
    EXPECT_FLOAT_EQ(m->MusicVolume(), 1.0f);
}

TEST(BaseAudioManagerMusic, SetMusicVolumeAfterStopMusicWaitsForMusicToStartAgain) {
    AudioStage stage;
    stage.Record("Tune", 10.0f, 0, true);
    auto* m = stage.Manager();
    m->PlayMusicById(100, true, 0.0f, 1.0f);
    // With a duration of 0 there is no fade to finish, so the callback is dropped; callers cannot
    // rely on it to learn that the music has stopped.
    m->StopMusic(0.0f, [] { ADD_FAILURE() << "a stop at once calls nothing"; });
    EXPECT_FALSE(m->MusicPlaying());
    bool called = false;
    // After StopMusic both volume calls are ignored, the effects' one too: levels stay at 1 and
    // neither callback runs, even with a duration of 0.
    m->SetMusicVolume(0.3f, 0.0f, [&] { called = true; });
    m->SetSFXVolume(0.3f, 0.0f, [&] { called = true; });
    EXPECT_FLOAT_EQ(m->MusicVolume(), 1.0f);
    EXPECT_FALSE(called);
    for (const auto& ref : m->SFXSources()) EXPECT_FLOAT_EQ(ref->volume, 1.0f);

    m->PlayMusic(0.0f, 1.0f);  // the channel's clip again
    EXPECT_TRUE(m->MusicPlaying());
    // Unlike the fades of starting and stopping, this one keeps the duration asked for: from 1.0
    // to 0.2 over 2 s, it is at 0.6 after 1 s.
    m->SetMusicVolume(0.2f, 2.0f, [&] { called = true; });
    stage.Run(1.0f);
    EXPECT_NEAR(m->MusicVolume(), 0.6f, 0.02f);
    stage.Run(1.05f);
    EXPECT_FLOAT_EQ(m->MusicVolume(), 0.2f);
    EXPECT_TRUE(called);
    int perChannel = 0;
    // The callback runs once for each of the 16 pool channels, and does so before the call
    // returns, whatever the duration: no frame passes before the check.
    m->SetSFXVolume(0.5f, 9.0f, [&] { ++perChannel; });
    EXPECT_EQ(perChannel, 16);
}

TEST(BaseAudioManagerMusic, ASecondManagerRemovesItsObjectAndTheMusicChannelIsShared) {
    AudioStage stage;
    auto tune = stage.Record("Tune", 10.0f, 0, true);
    auto* first = stage.Manager();
    first->PlayMusicById(100, true, 0.0f, 1.0f);
    auto* second = stage.world->CreateGameObject("Audio 2")->AddComponent<HybirdAudioManager>();
    (void)second;
    // Frames have to pass for the second manager to wake, find the first in place and have its
    // object removed before the lookup.
    stage.Frame();
    stage.Frame();
    EXPECT_EQ(stage.world->FindByPath("/Audio 2"), nullptr);
    EXPECT_EQ(HybirdAudioManager::Instance(), first);

    // A manager of the next scene finds the piece still playing.
    stage.world->Destroy(first->gameObject());
    stage.Frame();
    EXPECT_TRUE(stage.sound.music().IsPlaying()) << "music outlives the scene's manager";
    // The stage caches its manager, and that pointer now refers to a destroyed object; clearing it
    // makes Manager() build a new one.
    stage.manager = nullptr;
    auto* next = stage.Manager();
    // Nothing was played through this manager: it reads clip and state from the music channel,
    // which belongs to the sound system and not to a manager.
    EXPECT_EQ(next->MusicClip(), tune);
    EXPECT_TRUE(next->MusicPlaying());
}

}  // namespace
