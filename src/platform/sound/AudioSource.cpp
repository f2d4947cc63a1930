/*
 * Plays clips through the current SoundSystem, with one main voice that Play replaces and a list
 * of one-shots that may overlap it and each other. Both kinds start in StartVoice, and disabling
 * or destroying the component stops them all.
 */
#include "platform/sound/AudioSource.h"

#include <algorithm>

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/sound/SoundSystem.h"

namespace Engine {

void AudioSource::OnEnable() {
    if (playOnAwake) Play();
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::OnDestroy() { Stop(); }

// Keeps the name in step with the object, so ResolveClip returns this very clip without looking it
// up. A voice already playing is left alone.
void AudioSource::SetClip(AudioClipPtr c) {
    mClip = std::move(c);
    clip = mClip ? mClip->name() : std::string();
}

// The name in `clip` decides: once it differs from the cached clip's name, the cache is replaced
// by a lookup.
AudioClipPtr AudioSource::ResolveClip() {
    if (mClip && mClip->name() == clip) return mClip;
    if (clip.empty()) return nullptr;
    SoundSystem* system = SoundSystem::Current();
    if (!system) return nullptr;
    mClip = system->Clip(clip);
    return mClip;
}

SoundHandle AudioSource::StartVoice(const AudioClipPtr& c, bool loopIt, float volumeScale) {
    SoundSystem* system = SoundSystem::Current();
    if (!system || !c || IsDestroying() || !enabled() || !gameObject() || !gameObject()->activeInHierarchy()) return {};
    PlayOptions o;
    o.loop = loopIt;
    // Only the source's own volume is limited to 1: volume 1.5 with a scale of 2 gives 2.0.
    o.volume = std::clamp(volume, 0.0f, 1.0f) * volumeScale;
    o.pitch = pitch;
    o.spatialBlend = spatialBlend;
    o.maxDistance = maxDistance;
    o.follow = Ref<GameObject>(gameObject());
    o.source = Ref<AudioSource>(this);
    o.sourceScale = volumeScale;
    return system->Play(c, o);
}

void AudioSource::Play() {
    // Stopping comes first, so Play restarts the sound, and falls silent if no clip is found.
    mHandle.Stop();
    mHandle = StartVoice(ResolveClip(), loop, 1.0f);
}

void AudioSource::Stop() {
    mHandle.Stop();
    for (auto& h : mOneShots) h.Stop();
    mOneShots.clear();
}

void AudioSource::PlayOneShot(const AudioClipPtr& c, float volumeScale) {
    // Finished one-shots are dropped here, which keeps the list from growing with every play.
    std::erase_if(mOneShots, [](const SoundHandle& h) { return !h.IsPlaying(); });
    SoundHandle h = StartVoice(c, false, std::max(0.0f, volumeScale));
    if (h.valid()) mOneShots.push_back(std::move(h));
}

void AudioSource::PlayOneShot(const std::string& clipName, float volumeScale) {
    SoundSystem* system = SoundSystem::Current();
    if (system) PlayOneShot(system->Clip(clipName), volumeScale);
}

STICKDUO_COMPONENT(AudioSource) {
    type.Field(FIELD(clip))
        .Field(FIELD(loop))
        .Field(FIELD(volume))
        .Field(FIELD(pitch))
        .Field(FIELD(spatialBlend))
        .Field(FIELD(maxDistance))
        .Field(FIELD(playOnAwake))
        .Field(FIELD(mute));
}

}  // namespace Engine
