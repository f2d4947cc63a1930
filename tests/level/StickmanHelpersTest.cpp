// The two small helpers of stage objects: a positional sound played at start, and an
// object removing itself after a while.
#include "level/StickmanAudioSource.h"
#include "level/StickmanAutoDestroy.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/engine/World.h"
#include "platform/kit/managers/SoundManager.h"
#include "platform/sound/AudioClip.h"
#include "platform/sound/AudioSource.h"
#include "platform/sound/SoundSystem.h"

using namespace Engine;

namespace {

// A world with sound on the dummy driver and a 10 s clip "hum" in the library.
struct SoundStage {
    // Members are destroyed in reverse order, so without the destructor's reset `sound` would go
    // before `world`, which holds a pointer to it from AddSystem.
    std::unique_ptr<World> world;
    SoundSystem sound;

    SoundStage() {
        // The last argument 0 keeps a driver already set in the environment. It has to be set
        // before Init, which is when the sound system starts up.
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        world = std::make_unique<World>();
        sound.Init();
        world->AddSystem(&sound);
        // Ten seconds far outlasts the one or two 0.02 s frames a test runs, so a sound found
        // stopped was stopped by something and did not simply run out.
        std::vector<float> mono(static_cast<size_t>(sound.sampleRate() * 10), 0.1f);
        sound.library().Add(std::make_shared<AudioClip>("hum", mono, sound.sampleRate(), sound.outputChannels()));
    }
    ~SoundStage() {
        world.reset();  // objects go before the system they use
    }
    // The fields are filled in after AddComponent, which works because the sound starts only in
    // the world's first frame. Call this before Frames.
    StickmanAudioSource* Source(bool loop, Vector3 at) {
        GameObject* go = world->CreateGameObject("Fan");
        go->transform().position(at);
        auto* s = go->AddComponent<StickmanAudioSource>();
        s->soundFX = "hum";
        s->maxDistance = 6.0f;
        s->loop = loop;
        return s;
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) world->Frame(0.02);
    }
};

}  // namespace

TEST(StickmanAudioSource, PlaysItsSoundAtItsPlaceWhenItStarts) {
    for (bool loop : {false, true}) {
        // A new stage for each pass, so the "TempAudio" of the one-shot pass cannot be mistaken
        // for the loop's.
        SoundStage s;
        StickmanAudioSource* source = s.Source(loop, {3.0f, 2.0f, 0.0f});
        EXPECT_EQ(source->handle(), 0) << "nothing before the object starts";
        s.Frames(1);
        SoundManager* manager = SoundManager::Existing();
        ASSERT_NE(manager, nullptr);
        ASSERT_NE(source->handle(), 0) << "loop " << loop;
        EXPECT_TRUE(manager->IsPlaying(source->handle()));
        // The sound is a positional "TempAudio" at the object, with the object's range.
        AudioSource* played = nullptr;
        for (AudioSource* a : s.world->FindObjectsOfType<AudioSource>())
            if (a->gameObject()->name() == "TempAudio") played = a;
        ASSERT_NE(played, nullptr);
        EXPECT_FLOAT_EQ(played->transform().position().x, 3.0f);
        EXPECT_FLOAT_EQ(played->transform().position().y, 2.0f);
        EXPECT_FLOAT_EQ(played->maxDistance, 6.0f);
        EXPECT_EQ(played->loop, loop);
        const bool listed = !manager->LoopingSounds().empty();
        EXPECT_EQ(listed, loop);
    }
}

TEST(StickmanAudioSource, ALoopEndsWithItsObject) {
    SoundStage s;
    StickmanAudioSource* loop = s.Source(true, {});
    StickmanAudioSource* once = s.Source(false, {});
    s.Frames(1);
    // Copied now, because the component goes away with its object and could not be asked
    // afterwards.
    const int onceHandle = once->handle();
    s.world->Destroy(loop->gameObject());
    s.world->Destroy(once->gameObject());
    // Destroy is followed by a frame so that the removal has taken effect before the checks.
    s.Frames(1);
    SoundManager* manager = SoundManager::Existing();
    EXPECT_TRUE(manager->LoopingSounds().empty());
    EXPECT_TRUE(manager->IsPlaying(onceHandle)) << "a one-shot plays to its end";
}

TEST(StickmanAutoDestroy, RemovesItsObjectAfterItsTimeOfGameTime) {
    World world;
    GameObject* go = world.CreateGameObject("Effect");
    go->AddComponent<StickmanAutoDestroy>()->timeToDestroy = 0.5f;
    // A Ref turns false once its object is destroyed, where the raw pointer would dangle.
    Ref<GameObject> effect(go);
    GameObject* other = world.CreateGameObject("Default");
    other->AddComponent<StickmanAutoDestroy>();  // 1 s unless said otherwise
    Ref<GameObject> lasting(other);

    for (int i = 0; i < 20; ++i) world.Frame(0.02);  // 0.4 s
    EXPECT_TRUE(effect);
    // The time scale is static and outlives this world, so it must be put back to 1. The 50 paused
    // frames would add a full second, enough to remove both objects if real time counted.
    Time::timeScale(0.0f);  // paused: game time stands still
    for (int i = 0; i < 50; ++i) world.Frame(0.02);
    EXPECT_TRUE(effect);
    Time::timeScale(1.0f);
    for (int i = 0; i < 10; ++i) world.Frame(0.02);  // 0.6 s
    EXPECT_FALSE(effect);
    EXPECT_TRUE(lasting);
    // 25 frames add 0.5 s, taking the default object past its 1 s.
    for (int i = 0; i < 25; ++i) world.Frame(0.02);  // 1.1 s
    EXPECT_FALSE(lasting);
}
