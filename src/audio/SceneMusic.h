#pragma once
// The music of a scene, started through the scene's HybirdAudioManager when the scene
// starts. A level ("Level N") plays one of `levelMoods`, changing every `levelsPerMood`
// levels (level 1 the first); any other scene plays `music`. Names are records of the
// manager's musicClips.
//
// Between scenes: the music channel outlives the scene, so when the new scene's piece is
// the one already playing it carries on untouched (never started twice); when another
// piece plays, it fades out (1 s) and the new one fades in (3 s); a piece carried on at a
// level a fade of the last scene left it at comes back up in 1 s; with music switched
// off the piece is only set, and starts when the player switches music on.
#include <string>
#include <vector>

#include "platform/engine/Component.h"

namespace Utilities::Components {

class SceneMusic : public Engine::Component {
public:
    // Level data.
    std::string music;                    // outside the levels
    std::vector<std::string> levelMoods;  // in the levels; empty: `music` there too
    int levelsPerMood = 1;

    void Start() override;

    // The record this scene plays: by the level number read from `sceneName`.
    std::string PieceFor(const std::string& sceneName) const;
};

}  // namespace Utilities::Components
