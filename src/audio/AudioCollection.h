#pragma once
// The clips AudioManager plays, by position or by name: assets/data/<name>.json,
//   { "sfxClips": ["jump", "coin", ""], "musicClips": ["music"] }
// each entry the name of a sound of the game's sound library (assets/sounds), "" for an
// empty slot. Clips are synthesised on first use and then shared, so the same name
// always gives the same clip object (the effect limit compares clips by identity).
#include <string>
#include <vector>

#include "platform/sound/AudioClip.h"

namespace Utilities::Components {

class AudioCollection {
public:
    std::vector<std::string> sfxClips;
    std::vector<std::string> musicClips;

    // Reads the JSON text; a fault is logged (naming `file` and the field) and leaves
    // what could not be read empty.
    static AudioCollection FromText(const std::string& text, const std::string& file);

    // The clip of a slot: nullptr for a position past the end, an empty slot or a name
    // the sound library does not have.
    static Engine::AudioClipPtr ClipNamed(const std::string& name);
};

}  // namespace Utilities::Components
