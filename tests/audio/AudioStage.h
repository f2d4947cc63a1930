#pragma once
// A world with sound on the dummy driver (KitLevelTest::Stage: the kit's SoundManager
// keeps its switches in the stage's own folder) and a HybirdAudioManager on an object
// "Audio", its collection made in code from clips of exact lengths.
#include <string>

#include "audio/HybirdAudioManager.h"
#include "platform/kit/managers/KitLevelStage.h"

namespace AudioTest {

struct AudioStage : KitLevelTest::Stage {
    explicit AudioStage(const std::filesystem::path& settingsDir = {}) : KitLevelTest::Stage(settingsDir) {}

    // Adds a record `fileName` -> a clip of `seconds` named after it in lower case.
    Engine::AudioClipPtr Record(const std::string& fileName, float seconds, int limitNumber, bool music = false) {
        std::string name = fileName;
        for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        auto clip = Clip(name, seconds);
        auto& list = music ? collection.musicClips : collection.SFXClips;
        list.push_back({fileName, static_cast<int>(list.size()) + 100, limitNumber, name});
        return clip;
    }

    // The manager, woken (a frame runs its Awake and lets its channels join).
    Utilities::Components::HybirdAudioManager* Manager() {
        if (!manager) {
            Engine::GameObject* go = world->CreateGameObject("Audio");
            manager = go->AddComponent<Utilities::Components::HybirdAudioManager>();
            manager->SetCollection(collection);
            Frame();
        }
        return manager;
    }

    // Pool channels playing `clip` now.
    int PlayingOnPool(const Engine::AudioClipPtr& clip) {
        int n = 0;
        for (const auto& ref : manager->SFXSources())
            if (Engine::AudioSource* s = ref.Get(); s && s->isPlaying() && s->ResolveClip() == clip) ++n;
        return n;
    }
    // The music channel's level as the mixer was given it.
    float MusicGain() const { return sound.music().gain(); }

    Utilities::Components::HybirdAudioCollection collection;
    Utilities::Components::HybirdAudioManager* manager = nullptr;
};

}  // namespace AudioTest
