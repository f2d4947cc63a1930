/*
 * Sets up a scene with a listener 10 units left of a looping hum at the origin, then gives the
 * listener to the director, which moves it every frame.
 */
#include "samples/SoundSample.h"

#include "platform/engine/World.h"
#include "platform/sound/AudioSource.h"
#include "samples/SoundSampleDirector.h"

namespace Engine {

SoundSampleDirector* SoundSample::Build(World& world) {
    GameObject* listener = world.CreateGameObject("Listener");
    listener->transform().position({-10.0f, 0.0f, 0.0f});

    GameObject* fan = world.CreateGameObject("Fan");
    auto* hum = fan->AddComponent<AudioSource>();
    hum->clip = "fan";
    hum->loop = true;
    // Fully positional, so the hum depends on the listener's distance.
    hum->spatialBlend = 1.0f;
    hum->maxDistance = 8.0f;
    hum->volume = 0.8f;

    auto* director = world.CreateGameObject("SoundSample")->AddComponent<SoundSampleDirector>();
    director->listener = Ref<GameObject>(listener);
    return director;
}

}  // namespace Engine
