/*
 * Turns a position or a name from the loaded collection into a clip and hands it to
 * BaseAudioManager, which picks the channel and plays it. Awake fills the collection; until then,
 * or until SetCollection is called, lookups find nothing.
 */
#include "audio/AudioManager.h"

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"

namespace Utilities::Components {

void AudioManager::Awake() {
    // Claimed before anything else, so that a later manager leaves without reading the collection
    // or building channels.
    Singleton::Claim(this);
    if (Instance() != this) {
        gameObject()->world()->Destroy(gameObject());
        return;
    }
    if (!collection.empty()) mCollection = AudioCollection::FromText(collection.text(), "data/" + collection.name() + ".json");
    BaseAudioManager::Awake();
}

Engine::AudioClipPtr AudioManager::At(const std::vector<std::string>& list, int index) {
    // The negative check comes before the cast, which would turn -1 into a huge position.
    if (index < 0 || static_cast<size_t>(index) >= list.size()) return nullptr;
    return AudioCollection::ClipNamed(list[static_cast<size_t>(index)]);
}

void AudioManager::PlaySFX(const std::string& pFileName, int limitNumber, bool pLoop, float pPitchRandomMultiplier) {
    // Left before the lookup, so a switched-off effect does not get its clip resolved.
    if (!mEnabledSFX) return;
    for (const std::string& name : mCollection.sfxClips)
        if (name == pFileName) return BaseAudioManager::PlaySFX(AudioCollection::ClipNamed(name), limitNumber, pLoop, pPitchRandomMultiplier);
}

void AudioManager::PlaySFX(int pIndex, int limitNumber, bool pLoop, float pPitchRandomMultiplier) {
    if (!mEnabledSFX) return;
    BaseAudioManager::PlaySFX(At(mCollection.sfxClips, pIndex), limitNumber, pLoop, pPitchRandomMultiplier);
}

void AudioManager::StopSFX(int pIndex) { BaseAudioManager::StopSFX(At(mCollection.sfxClips, pIndex)); }

void AudioManager::PlayMusic(const std::string& pFileName, bool pLoop, float pFadeDuration) {
    for (const std::string& name : mCollection.musicClips)
        if (name == pFileName) return BaseAudioManager::PlayMusic(AudioCollection::ClipNamed(name), pLoop, pFadeDuration, 1.0f);
    // An unknown name still goes to the base with no clip: that ends the stopping state, but
    // leaves the music channel as it is.
    BaseAudioManager::PlayMusic(nullptr, pLoop, pFadeDuration, 1.0f);
}

void AudioManager::PlayMusicById(int pId, bool pLoop, float pFadeDuration, float pVolume) {
    BaseAudioManager::PlayMusic(At(mCollection.musicClips, pId), pLoop, pFadeDuration, pVolume);
}

STICKDUO_COMPONENT(AudioManager, "BaseAudioManager") { type.Field(FIELD(collection)); }

}  // namespace Utilities::Components
