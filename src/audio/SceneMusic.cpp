/*
 * Chooses the music for a scene from its name and moves the shared music channel over to it. Start
 * asks PieceFor for a record name, resolves it to a clip in the manager's collection, then
 * compares that clip with what the channel holds. The result is to leave it alone, start it, or
 * fade the old one out first.
 */
#include "audio/SceneMusic.h"

#include <algorithm>
#include <cstdlib>

#include "audio/HybirdAudioManager.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/World.h"

namespace Utilities::Components {

std::string SceneMusic::PieceFor(const std::string& sceneName) const {
    static const std::string kLevel = "Level ";
    if (levelMoods.empty() || sceneName.rfind(kLevel, 0) != 0) return music;
    const int level = std::atoi(sceneName.c_str() + kLevel.size());
    if (level < 1) return music;
    // With levelsPerMood 2 and three moods, level 3 gives mood 1, and level 7 gives 3, which wraps
    // to 0 below. The max keeps a zero setting from dividing by zero.
    const int mood = (level - 1) / std::max(1, levelsPerMood);
    return levelMoods[static_cast<size_t>(mood) % levelMoods.size()];
}

void SceneMusic::Start() {
    HybirdAudioManager* manager = HybirdAudioManager::Instance();
    if (!manager) return;
    const std::string piece = PieceFor(gameObject()->world()->activeScene().name());
    if (piece.empty()) return;
    const HybirdAudioCollection::Clip* record = manager->Collection().GetClip(piece, true).clip;
    Engine::AudioClipPtr clip = record ? record->Sound() : nullptr;
    if (!clip) {
        Engine::Log::Error("SceneMusic: no music \"" + piece + "\" in the audio collection");
        return;
    }
    if (manager->MusicClip() == clip && (manager->MusicPlaying() || !manager->EnabledMusic())) {
        // A fade the last scene's manager left half way (it went with its scene) ends here.
        if (manager->MusicPlaying() && manager->MusicVolume() < 1.0f) manager->SetMusicVolume(1.0f, 1.0f);
        return;
    }
    if (!manager->MusicPlaying()) {
        manager->PlayMusic(clip, true, 1.0f, 1.0f);
        return;
    }
    // The callback runs after the fade, when the manager may be gone, so it holds a Ref and tests
    // it.
    const Engine::Ref<HybirdAudioManager> self(manager);
    manager->StopMusic(1.0f, [self, clip] {
        if (HybirdAudioManager* m = self.Get()) m->PlayMusic(clip, true, 1.0f, 1.0f);
    });
}

STICKDUO_COMPONENT(SceneMusic) {
    type.Field(FIELD(music)).Field(FIELD(levelMoods)).Field(FIELD(levelsPerMood));
}

}  // namespace Utilities::Components
