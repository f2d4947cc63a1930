#pragma once
// The audio manager that plays from an AudioCollection, by clip position or name. One
// per scene (Instance(): the first that woke; a later one removes its object). Each
// effect play does nothing while effects are switched off; a name or position that finds
// no clip plays nothing.
#include <string>

#include "audio/AudioCollection.h"
#include "audio/BaseAudioManager.h"
#include "platform/engine/Singleton.h"
#include "platform/engine/TextAsset.h"

namespace Utilities::Components {

class AudioManager : public BaseAudioManager {
public:
    // Level data: the collection's data file (assets/data), e.g. "AudioCollection".
    Engine::TextAsset collection;

    using Singleton = Engine::SceneSingleton<AudioManager>;
    static AudioManager* Instance() { return Singleton::Instance(); }

    void Awake() override;

    void PlaySFX(const std::string& pFileName, int limitNumber, bool pLoop, float pPitchRandomMultiplier);
    void PlaySFX(int pIndex, int limitNumber, bool pLoop, float pPitchRandomMultiplier);
    void StopSFX(int pIndex);
    void PlayMusic(const std::string& pFileName, bool pLoop, float pFadeDuration);
    void PlayMusicById(int pId, bool pLoop, float pFadeDuration, float pVolume);
    using BaseAudioManager::PlayMusic;
    using BaseAudioManager::StopSFX;

    const AudioCollection& Collection() const { return mCollection; }
    // A collection given in code (tests, tools), in place of the data file's.
    void SetCollection(AudioCollection c) { mCollection = std::move(c); }

private:
    static Engine::AudioClipPtr At(const std::vector<std::string>& list, int index);
    AudioCollection mCollection;
};

}  // namespace Utilities::Components
