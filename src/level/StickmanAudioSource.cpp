#include "level/StickmanAudioSource.h"

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Transform.h"
#include "platform/kit/managers/SoundManager.h"

void StickmanAudioSource::Start() {
    if (soundFX.empty()) return;
    if (Engine::SoundManager* sound = Engine::SoundManager::Instance())
        mHandle = sound->PlayPositional(soundFX, transform().position(), maxDistance, loop, 1.0f);
}

void StickmanAudioSource::OnDestroy() {
    if (!loop || mHandle == 0) return;
    if (Engine::SoundManager* sound = Engine::SoundManager::Existing()) sound->StopLoopingSound(mHandle);
    mHandle = 0;
}

STICKDUO_COMPONENT(StickmanAudioSource) { type.Field(FIELD(soundFX)) .Field(FIELD(maxDistance)) .Field(FIELD(loop)); }
