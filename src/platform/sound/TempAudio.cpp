/*
 * Builds a one-off positional sound: it makes a game object, sets up an AudioSource on it, adds a
 * TempAudio that keeps watch and starts playback; Update then destroys the object once the sound
 * is over.
 */
#include "platform/sound/TempAudio.h"

#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/engine/World.h"
#include "platform/sound/SoundSystem.h"

namespace Engine {

Ref<AudioSource> TempAudio::PlayClipAtPoint(const AudioClipPtr& clip, Vector3 position, float maxDistance, bool loop,
                                            float volume, Transform* parent) {
    World* world = World::Current();
    if (!world || !clip) return {};
    GameObject* go = world->CreateGameObject("TempAudio", parent);
    go->transform().position(position);
    auto* source = go->AddComponent<AudioSource>();
    // The source is started by hand below, once its clip, range and loop flag are in place.
    source->playOnAwake = false;
    source->loop = loop;
    source->volume = volume;
    source->spatialBlend = 1.0f;
    source->maxDistance = maxDistance;
    source->SetClip(clip);
    auto* temp = go->AddComponent<TempAudio>();
    temp->length = clip->length();
    temp->loop = loop;
    temp->startTime = Time::timeAsDouble();
    temp->mSource = Ref<AudioSource>(source);
    source->Play();
    return Ref<AudioSource>(source);
}

Ref<AudioSource> TempAudio::PlayClipAtPoint(const std::string& clipName, Vector3 position, float maxDistance, bool loop,
                                            float volume, Transform* parent) {
    SoundSystem* system = SoundSystem::Current();
    if (!system) return {};
    return PlayClipAtPoint(system->Clip(clipName), position, maxDistance, loop, volume, parent);
}

void TempAudio::Update() {
    // A one-shot goes by game time with a microsecond of slack: a 0.5 s clip made at 10.0 is done
    // from 10.499999 on. A looping one also counts as done when its source handle is empty.
    bool done = loop ? !(mSource && mSource->isPlaying()) : Time::timeAsDouble() - startTime + 1e-6 >= length;
    if (done && gameObject() && !gameObject()->IsDestroying()) gameObject()->world()->Destroy(gameObject());
}

}  // namespace Engine
