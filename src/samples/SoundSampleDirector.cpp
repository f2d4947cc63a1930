/*
 * Plays a list of sounds from a coroutine while Update walks the listener from side to side. Start
 * settles the list: the names set on the component, or else the library's clips that do not loop.
 * The coroutine then logs each name and waits out its length plus the gap.
 */
#include "samples/SoundSampleDirector.h"

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/DataError.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/sound/SoundSystem.h"
#include "samples/SampleTable.h"

namespace Engine {

void SoundSampleDirector::Start() {
    std::vector<std::string> names = sounds;
    SoundSystem* system = SoundSystem::Current();
    if (names.empty() && system) {
        for (const std::string& name : system->library().Names()) {
            try {
                if (!system->library().LoadDescription(name).loop) names.push_back(name);
            } catch (const DataError&) {
                // A clip added in code has no description: play it too.
                names.push_back(name);
            }
        }
    }
    StartCoroutine(PlayAll(std::move(names)));
}

// The list is taken by value because the coroutine still reads it after Start has returned.
Routine SoundSampleDirector::PlayAll(std::vector<std::string> names) {
    for (const std::string& name : names) {
        SoundSystem* system = SoundSystem::Current();
        SoundHandle h = system ? system->Play(name) : SoundHandle();
        mPlayed.push_back(name);
        co_await WaitForSeconds(h.length() + gap);
    }
    mFinished = true;
}

void SoundSampleDirector::Update() {
    GameObject* go = listener.Get();
    if (!go) return;
    Vector3 p = go->transform().position();
    p.x += mDirection * listenerSpeed * Time::deltaTime();
    // Clamping before turning keeps a long frame from overshooting: from 9.5, a 0.5 s frame at
    // speed 3 gives 11, which becomes 10.
    if (p.x > listenerRange) { p.x = listenerRange; mDirection = -1.0f; }
    if (p.x < -listenerRange) { p.x = -listenerRange; mDirection = 1.0f; }
    go->transform().position(p);
    if (SoundSystem* system = SoundSystem::Current()) system->listenerPosition(p);
}

STICKDUO_SAMPLE_COMPONENT(SoundSampleDirector) {
    type.Field(FIELD(sounds))
        .Field(FIELD(gap))
        .Field(FIELD(listener))
        .Field(FIELD(listenerSpeed))
        .Field(FIELD(listenerRange));
}

}  // namespace Engine
