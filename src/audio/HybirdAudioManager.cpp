/*
 * Resolves a name, id or position to a record of the loaded collection, then hands its sound to
 * the base manager, which picks channels and runs fades. Effect plays all pass through PlayRecord,
 * where the switch and a missing record are checked; music plays go to the base even without a
 * record. Awake must have run first, as it loads the collection.
 */
#include "audio/HybirdAudioManager.h"

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"

namespace Utilities::Components {

void HybirdAudioManager::Awake() {
    Singleton::Claim(this);
    // A manager that lost the claim removes its whole object and returns before loading data or
    // running the base Awake, so it builds no channel pool.
    if (Instance() != this) {
        gameObject()->world()->Destroy(gameObject());
        return;
    }
    // With no asset assigned, mCollection keeps what it had, such as one given through
    // SetCollection.
    if (!collection.empty())
        mCollection = HybirdAudioCollection::FromText(collection.text(), "data/" + collection.name() + ".json");
    BaseAudioManager::Awake();
}

void HybirdAudioManager::PlayRecord(const HybirdAudioCollection::Clip* record, bool pLoop, float pPitchRandomMultiplier) {
    if (!mEnabledSFX || !record) return;
    BaseAudioManager::PlaySFX(record->Sound(), record->limitNumber, pLoop, pPitchRandomMultiplier);
}

void HybirdAudioManager::PlaySFX(const std::string& pFileName, bool pLoop, float pPitchRandomMultiplier) {
    PlayRecord(mCollection.GetClip(pFileName, false).clip, pLoop, pPitchRandomMultiplier);
}

void HybirdAudioManager::PlaySFXById(int pId, bool pLoop, float pPitchRandomMultiplier) {
    PlayRecord(mCollection.GetClipById(pId, false).clip, pLoop, pPitchRandomMultiplier);
}

void HybirdAudioManager::PlaySFXByIndex(int pIndex, bool pLoop, float pPitchRandomMultiplier) {
    PlayRecord(mCollection.GetClipByIndex(pIndex, false), pLoop, pPitchRandomMultiplier);
}

// The base stops channels by clip object, so other records that share this sound are stopped as
// well.
void HybirdAudioManager::StopSFXById(int pId) {
    if (const auto* r = mCollection.GetClipById(pId, false).clip) StopSFX(r->Sound());
}

void HybirdAudioManager::StopSFXByIndex(int pIndex) {
    if (const auto* r = mCollection.GetClipByIndex(pIndex, false)) StopSFX(r->Sound());
}

void HybirdAudioManager::PlayMusic(const std::string& pFileName, bool pLoop, float pFadeDuration) {
    const auto* r = mCollection.GetClip(pFileName, true).clip;
    // A null clip is passed on deliberately: the base then still ends a requested stop, which
    // returning early here would skip.
    BaseAudioManager::PlayMusic(r ? r->Sound() : nullptr, pLoop, pFadeDuration, 1.0f);
}

void HybirdAudioManager::PlayMusicById(int pId, bool pLoop, float pFadeDuration, float pVolume) {
    const auto* r = mCollection.GetClipById(pId, true).clip;
    BaseAudioManager::PlayMusic(r ? r->Sound() : nullptr, pLoop, pFadeDuration, pVolume);
}

void HybirdAudioManager::PlayMusicByIndex(int pIndex, bool pLoop, float pFadeDuration, float pVolume) {
    const auto* r = mCollection.GetClipByIndex(pIndex, true);
    BaseAudioManager::PlayMusic(r ? r->Sound() : nullptr, pLoop, pFadeDuration, pVolume);
}

STICKDUO_COMPONENT(HybirdAudioManager, "BaseAudioManager") {
    // Events bind to the one-argument wrappers, since the overloads take further parameters.
    type.Field(FIELD(collection))
        .Method("PlaySFX", &HybirdAudioManager::PlaySFXNamed)
        .Method("PlayMusic", &HybirdAudioManager::PlayMusicNamed);
}

}  // namespace Utilities::Components
