/*
 * Translates record names into collection positions once, then plays a randomly drawn one or stops
 * them all through the scene's manager. Start, plays and stops all call Init first, so the order
 * in which objects wake does not matter.
 */
#include "audio/HybirdAudioSFX.h"

#include "audio/HybirdAudioManager.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Log.h"
#include "platform/engine/RandomSource.h"

namespace Utilities::Components {

// Positions are not looked up again after the first success, so a collection replaced later leaves
// them stale.
void HybirdAudioSFX::Init() {
    if (mInitialized) return;
    HybirdAudioManager* manager = HybirdAudioManager::Instance();
    if (!manager) return;  // tried again on the next play
    mInitialized = true;
    mIndexs.clear();
    for (const std::string& name : mIdStrings) {
        const int index = manager->Collection().GetClip(name, false).index;
        if (index < 0) Engine::Log::Error("Not found SFX id " + name);
        // A -1 keeps its place and its share of the draws; when drawn, the manager finds no record
        // and nothing plays.
        mIndexs.push_back(index);
    }
}

void HybirdAudioSFX::PlaySFX() {
    Init();
    HybirdAudioManager* manager = HybirdAudioManager::Instance();
    if (mIndexs.empty() || !manager) return;
    const int pick = mIndexs[static_cast<size_t>(Engine::Random::Range(0, static_cast<int>(mIndexs.size())))];
    manager->PlaySFXByIndex(pick, mIsLoop, mPitchRandomMultiplier);
}

void HybirdAudioSFX::StopSFX() {
    Init();
    HybirdAudioManager* manager = HybirdAudioManager::Instance();
    if (!manager) return;
    for (int index : mIndexs) manager->StopSFXByIndex(index);
}

STICKDUO_COMPONENT(HybirdAudioSFX) {
    type.Field(FIELD(mIdStrings))
        .Field(FIELD(mIsLoop))
        .Field(FIELD(mPitchRandomMultiplier))
        .Method("PlaySFX", &HybirdAudioSFX::PlaySFX)
        .Method("StopSFX", &HybirdAudioSFX::StopSFX);
}

}  // namespace Utilities::Components
