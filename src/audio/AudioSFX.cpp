/*
 * Translates the component's clip names into collection positions once, then plays a random one or
 * stops them all through the manager. Play and stop both call Init first, so the translation waits
 * until a manager exists; a collection set after that does not redo it.
 */
#include "audio/AudioSFX.h"

#include "audio/AudioManager.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/RandomSource.h"

namespace Utilities::Components {

void AudioSFX::Init() {
    if (mInitialized) return;
    AudioManager* manager = AudioManager::Instance();
    if (!manager) return;  // tried again on the next play
    mInitialized = true;
    const auto& slots = manager->Collection().sfxClips;
    mIndexs.clear();
    for (const std::string& name : mClips) {
        int index = 0;
        for (size_t i = 0; i < slots.size(); ++i)
            if (!slots[i].empty() && slots[i] == name) {
                index = static_cast<int>(i);
                break;
            }
        // Repeated names keep their own entries: "a", "a", "b" gives "a" two of the three places
        // in the draw.
        mIndexs.push_back(index);
    }
}

void AudioSFX::PlaySFX() {
    Init();
    AudioManager* manager = AudioManager::Instance();
    if (mIndexs.empty() || !manager) return;
    const int pick = mIndexs[static_cast<size_t>(Engine::Random::Range(0, static_cast<int>(mIndexs.size())))];
    // The limit of 0 sends a one-shot to the unlimited channel, while a loop still takes a pool
    // channel.
    manager->PlaySFX(pick, 0, mIsLoop, mPitchRandomMultiplier);
}

void AudioSFX::StopSFX() {
    Init();
    AudioManager* manager = AudioManager::Instance();
    if (!manager) return;
    // Stops by clip, so a pool channel that another component started with the same clip stops
    // too.
    for (int index : mIndexs) manager->StopSFX(index);
}

STICKDUO_COMPONENT(AudioSFX) {
    type.Field(FIELD(mClips))
        .Field(FIELD(mIsLoop))
        .Field(FIELD(mPitchRandomMultiplier))
        .Method("PlaySFX", &AudioSFX::PlaySFX)
        .Method("StopSFX", &AudioSFX::StopSFX);
}

}  // namespace Utilities::Components
