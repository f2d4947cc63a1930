/*
 * Starts a positional sound with its object and, for a loop, ties it to the component being
 * enabled.
 */
#include "level/StickmanAudioSource.h"

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Transform.h"
#include "platform/kit/managers/SoundManager.h"

void StickmanAudioSource::Start() {
    mStarted = true;
    Play();
}

// Enabled again after its start: a loop resumes (a one-shot sound played at the start only).
void StickmanAudioSource::OnEnable() {
    // mStarted keeps an enable that precedes Start from playing a sound that Start would then play
    // again.
    if (mStarted && loop && mHandle == 0) Play();
}

void StickmanAudioSource::OnDisable() { StopLoop(); }

void StickmanAudioSource::OnDestroy() { StopLoop(); }

void StickmanAudioSource::Play() {
    if (soundFX.empty()) return;
    if (Engine::SoundManager* sound = Engine::SoundManager::Instance())
        mHandle = sound->PlayPositional(soundFX, transform().position(), maxDistance, loop, 1.0f);
}

void StickmanAudioSource::StopLoop() {
    if (!loop || mHandle == 0) return;
    if (Engine::SoundManager* sound = Engine::SoundManager::Existing()) sound->StopLoopingSound(mHandle);
    // With the handle cleared, OnDestroy after OnDisable does nothing more and OnEnable may start
    // the loop again.
    mHandle = 0;
}

STICKDUO_COMPONENT(StickmanAudioSource) { type.Field(FIELD(soundFX)) .Field(FIELD(maxDistance)) .Field(FIELD(loop)); }
