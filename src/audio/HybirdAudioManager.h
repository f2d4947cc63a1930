#pragma once
// The audio manager that plays from a HybirdAudioCollection, by name (ignoring letter
// case), id or position, each effect with its record's own limit. One per scene
// (Instance(): the first that woke; a later one removes its object). Effect plays do
// nothing while effects are switched off; a key that finds no record plays nothing.
//
// Data-bound events reach it by name: "HybirdAudioManager.PlaySFX" with the record's
// name as the argument, "HybirdAudioManager.PlayMusic" likewise (looping, faded in).
#include <string>

#include "audio/BaseAudioManager.h"
#include "audio/HybirdAudioCollection.h"
#include "platform/engine/Singleton.h"
#include "platform/engine/TextAsset.h"

namespace Utilities::Components {

class HybirdAudioManager : public BaseAudioManager {
public:
    // Level data: the collection's data file (assets/data), e.g. "HybirdAudioCollection".
    Engine::TextAsset collection;

    using Singleton = Engine::SceneSingleton<HybirdAudioManager>;
    static HybirdAudioManager* Instance() { return Singleton::Instance(); }

    void Awake() override;

    void PlaySFX(const std::string& pFileName, bool pLoop = false, float pPitchRandomMultiplier = 1.0f);
    void PlaySFXById(int pId, bool pLoop = false, float pPitchRandomMultiplier = 1.0f);
    void PlaySFXByIndex(int pIndex, bool pLoop = false, float pPitchRandomMultiplier = 1.0f);
    void StopSFXById(int pId);
    void StopSFXByIndex(int pIndex);
    void PlayMusic(const std::string& pFileName, bool pLoop, float pFadeDuration);
    void PlayMusicById(int pId, bool pLoop, float pFadeDuration, float pVolume);
    void PlayMusicByIndex(int pIndex, bool pLoop, float pFadeDuration, float pVolume);
    using BaseAudioManager::PlayMusic;
    using BaseAudioManager::PlaySFX;
    // The one-argument forms data-bound events call: a one-shot at pitch 1; music looping
    // and faded in.
    void PlaySFXNamed(std::string name) { PlaySFX(name); }
    void PlayMusicNamed(std::string name) { PlayMusic(name, true, 1.0f); }

    const HybirdAudioCollection& Collection() const { return mCollection; }
    // A collection given in code (tests, tools), in place of the data file's.
    void SetCollection(HybirdAudioCollection c) { mCollection = std::move(c); }

private:
    void PlayRecord(const HybirdAudioCollection::Clip* record, bool pLoop, float pPitchRandomMultiplier);

    HybirdAudioCollection mCollection;
};

}  // namespace Utilities::Components
