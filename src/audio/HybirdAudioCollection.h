#pragma once
// The clips HybirdAudioManager plays, as records with a lookup name, an id and a limit:
// assets/data/<name>.json,
//   { "SFXClips":   [{"fileName": "Jump", "id": 1, "limitNumber": 2, "clip": "jump"}],
//     "musicClips": [{"fileName": "Home", "id": 0, "clip": "music"}] }
// `clip` names a sound of the game's sound library (assets/sounds); `limitNumber` is how
// many channels may play it at once (0 or less, the default: no limit).
#include <string>
#include <vector>

#include "platform/sound/AudioClip.h"

namespace Utilities::Components {

class HybirdAudioCollection {
public:
    struct Clip {
        std::string fileName;
        int id = 0;
        int limitNumber = 0;
        std::string clip;  // sound name in the library
        // The sound (synthesised once, then shared); nullptr when the library has none.
        Engine::AudioClipPtr Sound() const;
    };
    // A record and its position in its list; nullptr and -1 when there is none.
    struct Found {
        const Clip* clip = nullptr;
        int index = -1;
    };

    std::vector<Clip> SFXClips;
    std::vector<Clip> musicClips;

    // Reads the JSON text; a fault is logged (naming `file`, the list and the field) and
    // the record at fault is left out.
    static HybirdAudioCollection FromText(const std::string& text, const std::string& file);

    // The first record whose fileName equals `name` ignoring letter case.
    Found GetClip(const std::string& name, bool isMusic) const;
    // The first record with that id.
    Found GetClipById(int id, bool isMusic) const;
    // The record at `index`; nullptr when negative or past the end.
    const Clip* GetClipByIndex(int index, bool isMusic) const;

private:
    const std::vector<Clip>& List(bool isMusic) const { return isMusic ? musicClips : SFXClips; }
};

}  // namespace Utilities::Components
