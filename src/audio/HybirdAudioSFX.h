#pragma once
// Plays one clip, drawn at random from a short list of record names, through the
// scene's HybirdAudioManager when an event bound to it fires ("HybirdAudioSFX.PlaySFX",
// "HybirdAudioSFX.StopSFX"), with each record's own limit. A name the collection does
// not have is logged once ("Not found SFX id <name>") and never plays.
#include <string>
#include <vector>

#include "platform/engine/Component.h"

namespace Utilities::Components {

class HybirdAudioSFX : public Engine::Component {
public:
    // Level data.
    std::vector<std::string> mIdStrings;  // record names (letter case ignored)
    bool mIsLoop = false;
    float mPitchRandomMultiplier = 1.0f;

    void Start() override { Init(); }
    void PlaySFX();
    void StopSFX();

    // Positions in the collection's SFXClips, -1 for a name not found.
    const std::vector<int>& Indexes() { Init(); return mIndexs; }

private:
    void Init();
    std::vector<int> mIndexs;
    bool mInitialized = false;
};

}  // namespace Utilities::Components
