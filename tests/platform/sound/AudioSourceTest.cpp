/*
 * Runs audio sources on game objects inside a real world, with the fixture's sound system added to
 * it, and reads the results from sound handles and the count of active effects. Committing the
 * world or stepping frames lets objects join, levels follow and timers run. Two clocks matter:
 * sounds play on real time, while the removal of a temporary one-shot object waits for game time.
 * Expected levels are volume times the linear fall-off, 1 - distance / maxDistance, from a
 * listener at the origin.
 */
#include "platform/sound/AudioSource.h"

#include <gtest/gtest.h>

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/SceneLoader.h"
#include "platform/engine/Time.h"
#include "platform/engine/World.h"
#include "platform/sound/TempAudio.h"
#include "SoundTestSupport.h"

using namespace Engine;

namespace {

constexpr double kFrame = 1.0 / 60.0;

class AudioSourceTest : public SoundTest::SoundFixture {
protected:
    // The base runs first because the world is handed a raw pointer to its sound system.
    void SetUp() override {
        SoundFixture::SetUp();
        world = std::make_unique<World>();
        world->AddSystem(sound.get());
    }
    // The reverse of the set-up: the system leaves the world while both exist, then the world goes
    // with its sources, and the base clears up last.
    void TearDown() override {
        world->RemoveSystem(sound.get());
        world.reset();
        SoundFixture::TearDown();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) world->Frame(kFrame);
    }
    std::unique_ptr<World> world;
};

TEST_F(AudioSourceTest, PlaysOnAwakeFollowsItsObjectAndStopsWhenDisabledOrDestroyed) {
    MakeClip("hum", 1.0f);
    sound->listenerPosition({0, 0});
    GameObject* go = world->CreateGameObject("Speaker");
    go->transform().position({5, 0, 0});
    auto* src = go->AddComponent<AudioSource>();
    src->clip = "hum";
    src->loop = true;
    src->spatialBlend = 1.0f;
    src->maxDistance = 10.0f;
    EXPECT_FALSE(src->isPlaying()) << "nothing before the object joins the frame";
    world->Commit();
    ASSERT_TRUE(src->isPlaying());
    // 5 units away with a range of 10: 1 - 5/10 = 0.5.
    EXPECT_NEAR(src->handle().gain(), 0.5f, 1e-4f);

    go->transform().position({8, 0, 0});
    Frames(1);
    EXPECT_NEAR(src->handle().gain(), 0.2f, 1e-4f) << "the sound moved with its object";
    // At 8 units the fall-off is 0.2, so half volume gives 0.1. Writing the field changes nothing
    // by itself; the next frame passes it on.
    src->volume = 0.5f;
    Frames(1);
    EXPECT_NEAR(src->handle().gain(), 0.1f, 1e-4f) << "a volume change is heard the next frame";
    src->mute = true;
    Frames(1);
    EXPECT_EQ(src->handle().gain(), 0.0f);
    src->mute = false;

    // Switching the object off or on acts at once, so no frame is run before these checks.
    go->SetActive(false);
    EXPECT_FALSE(src->isPlaying());
    go->SetActive(true);
    EXPECT_TRUE(src->isPlaying()) << "playOnAwake plays again each time it is enabled";
    // The source goes away with its object, so the handle is copied first; it can still be asked
    // afterwards.
    SoundHandle h = src->handle();
    world->Destroy(go);
    Frames(1);
    EXPECT_FALSE(h.IsPlaying());
    EXPECT_EQ(sound->ActiveEffects(), 0);
}

TEST_F(AudioSourceTest, OneShotsOverlapTheClipAndStopWithTheSource) {
    MakeClip("music box", 2.0f);
    auto shot = MakeClip("ding", 0.2f);
    GameObject* go = world->CreateGameObject("Box");
    auto* src = go->AddComponent<AudioSource>();
    src->clip = "music box";
    src->volume = 0.5f;
    world->Commit();
    src->PlayOneShot(shot, 0.5f);
    src->PlayOneShot("ding");
    // The clip and two one-shots, one given as a clip and one by name.
    EXPECT_EQ(sound->ActiveEffects(), 3);
    EXPECT_TRUE(src->isPlaying());
    // 14 frames are about 0.23 s, past the 0.2 s one-shots and far short of the 2 s clip.
    Frames(14);
    EXPECT_EQ(sound->ActiveEffects(), 1) << "the one-shots played out; the clip goes on";
    src->PlayOneShot(shot);
    src->Play();  // restarts the clip, leaves the one-shot
    // One clip and one one-shot. A restart that left the old clip sounding would make three.
    EXPECT_EQ(sound->ActiveEffects(), 2);
    src->Stop();
    EXPECT_EQ(sound->ActiveEffects(), 0);
    EXPECT_FALSE(src->isPlaying());
}

TEST_F(AudioSourceTest, LoadsFromSceneDataWithEveryField) {
    MakeClip("hum", 1.0f);
    ComponentRegistry registry;
    // The loader finds "AudioSource" by name through the registry, so the catalogue must be added
    // before the scene is built.
    registry.AddCatalogue(Engine::ComponentCatalogue::Main());
    SceneLoader loader(registry, std::filesystem::temp_directory_path());
    auto scene = nlohmann::json::parse(R"({"objects": [{"name": "Fan", "position": [3, 0], "components": [
        {"AudioSource": {"clip": "hum", "loop": true, "volume": 0.5, "pitch": 1.0, "spatialBlend": 1,
                         "maxDistance": 6, "playOnAwake": true, "mute": false}}]}]})");
    loader.BuildScene(*world, scene, "test scene");
    // As with objects made by hand, playOnAwake starts the clip only once the object is committed.
    world->Commit();
    auto* src = world->Find("Fan")->GetComponent<AudioSource>();
    ASSERT_NE(src, nullptr);
    ASSERT_TRUE(src->isPlaying());
    EXPECT_NEAR(src->handle().gain(), 0.25f, 1e-4f) << "0.5 volume at half its 6-unit range";
    EXPECT_TRUE(src->handle().loop());
}

TEST_F(AudioSourceTest, TempAudioOneShotRemovesItselfAfterTheClipInGameTime) {
    MakeClip("snap", 0.5f);
    GameObject* manager = world->CreateGameObject("SoundManager");
    world->Commit();
    Ref<AudioSource> src = TempAudio::PlayClipAtPoint("snap", {4, 1, 0}, 8.0f, false, 0.5f, &manager->transform());
    ASSERT_TRUE(src);
    GameObject* temp = src->gameObject();
    EXPECT_EQ(temp->name(), "TempAudio");
    EXPECT_EQ(temp->transform().parent(), &manager->transform()) << "made under the sound manager";
    EXPECT_EQ(Vector2(temp->transform().position()), Vector2(4, 1));
    EXPECT_TRUE(src->isPlaying()) << "it plays at once";
    EXPECT_EQ(src->spatialBlend, 1.0f);
    // The point (4, 1) is sqrt(17), about 4.12, from the listener: 0.5 * (1 - 4.12 / 8) is about
    // 0.24.
    EXPECT_NEAR(src->handle().gain(), 0.5f * (1.0f - std::sqrt(17.0f) / 8.0f), 1e-4f);

    // A Ref turns false when its object is destroyed, which a raw pointer could not show.
    Ref<GameObject> ref(temp);
    // 29 frames are 0.483 s and the two below make 0.517 s, so the removal is pinned to the clip's
    // 0.5 s.
    Frames(29);
    EXPECT_TRUE(ref) << "still there before half a second of game time";
    Frames(2);
    EXPECT_FALSE(ref) << "gone once its clip's length has passed";
    EXPECT_EQ(sound->ActiveEffects(), 0);
}

TEST_F(AudioSourceTest, TempAudioWaitsForGameTimeWhilePaused) {
    MakeClip("snap", 0.1f);
    Ref<AudioSource> src = TempAudio::PlayClipAtPoint("snap", {0, 0, 0}, 8.0f);
    Ref<GameObject> obj(src->gameObject());
    Time::timeScale(0.0f);
    // Half a second of real time outlasts the 0.1 s clip, while the object's timer has not moved.
    Frames(30);
    EXPECT_TRUE(obj) << "its timer is game time, stopped while paused";
    EXPECT_FALSE(src->isPlaying()) << "the sound itself played out in real time";
    Time::timeScale(1.0f);
    // 8 frames at normal speed are 0.133 s of game time, enough for the whole 0.1 s timer.
    Frames(8);
    EXPECT_FALSE(obj);
}

TEST_F(AudioSourceTest, TempAudioLoopStaysUntilStoppedAndIsMutedWithEffects) {
    MakeClip("fan", 0.3f);
    Ref<AudioSource> src = TempAudio::PlayClipAtPoint("fan", {0, 0, 0}, 8.0f, true);
    Ref<GameObject> obj(src->gameObject());
    // 5 seconds, more than 16 times the length of the clip.
    Frames(300);
    ASSERT_TRUE(obj) << "a looping one stays";
    EXPECT_TRUE(src->isPlaying());
    EXPECT_NEAR(src->handle().gain(), 1.0f, 1e-4f);
    sound->effectsMuted(true);
    EXPECT_EQ(src->handle().gain(), 0.0f);
    sound->effectsMuted(false);
    src->Stop();
    // Stop ends the sound; the object is removed in a frame after it.
    Frames(1);
    EXPECT_FALSE(obj) << "stopped, it removes itself";
    EXPECT_FALSE(TempAudio::PlayClipAtPoint("no such sound", {0, 0, 0}, 8.0f)) << "a missing clip makes nothing";
}

}  // namespace
