/*
 * Keeps the clip, level and mute itself and pushes them to the sound system through a handle, so
 * settings made while nothing plays take effect at the next Play.
 */
#include "audio/MusicChannel.h"

#include <algorithm>

#include "platform/engine/WorldState.h"
#include "platform/sound/SoundSystem.h"

namespace Utilities::Components {

MusicChannel* MusicChannel::Current() {
    Engine::WorldStates* states = Engine::CurrentWorldStates();
    return states ? &states->Get<MusicChannel>() : nullptr;
}

void MusicChannel::clip(Engine::AudioClipPtr c) {
    // Stop has to precede the assignment; setting the same clip again leaves it playing.
    if (c != mClip) Stop();
    mClip = std::move(c);
}

void MusicChannel::volume(float v) {
    mVolume = std::clamp(v, 0.0f, 1.0f);
    Apply();
}

void MusicChannel::mute(bool m) {
    mMute = m;
    Apply();
}

bool MusicChannel::isPlaying() const {
    if (!mHandle.IsPlaying()) return false;
    // Another owner of the sound system's music channel may have replaced the piece.
    Engine::SoundSystem* sound = Engine::SoundSystem::Current();
    return sound && sound->music() == mHandle;
}

void MusicChannel::Play() {
    Engine::SoundSystem* sound = Engine::SoundSystem::Current();
    if (!sound || !mClip) return;
    // Muted music still starts, at level 0, so unmuting later makes it audible mid-piece.
    mHandle = sound->PlayMusic(mClip, loop, mMute ? 0.0f : mVolume);
}

void MusicChannel::Stop() {
    // Stops the system's music only while it is still this channel's piece, leaving another
    // owner's alone.
    if (isPlaying()) {
        if (Engine::SoundSystem* sound = Engine::SoundSystem::Current()) sound->StopMusic();
    }
    mHandle = {};
}

void MusicChannel::Apply() {
    if (isPlaying()) mHandle.SetVolume(mMute ? 0.0f : mVolume);
}

}  // namespace Utilities::Components
