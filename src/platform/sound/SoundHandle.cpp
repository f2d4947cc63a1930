/*
 * Passes a handle's calls to the voice it shares: a setter writes only while the sound plays, then
 * has the sound system, if there is one, refresh that voice at once.
 */
#include "platform/sound/SoundHandle.h"

#include <algorithm>

#include "platform/sound/SoundSystem.h"

namespace Engine {

void SoundHandle::Stop() {
    if (mVoice && mVoice->system) mVoice->system->StopVoice(mVoice);
}

void SoundHandle::SetVolume(float volume) {
    if (!IsPlaying()) return;
    mVoice->volume = std::clamp(volume, 0.0f, 1.0f);
    if (mVoice->system) mVoice->system->Refresh(*mVoice);
}

void SoundHandle::SetPosition(Vector2 position) {
    if (!IsPlaying()) return;
    mVoice->position = position;
    if (mVoice->system) mVoice->system->Refresh(*mVoice);
}

}  // namespace Engine
