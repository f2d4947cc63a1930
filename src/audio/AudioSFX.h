#pragma once
// Plays one clip, drawn at random from a short list, through the scene's AudioManager
// when an event bound to it fires ("AudioSFX.PlaySFX", "AudioSFX.StopSFX"). A one-shot
// goes to the manager's unlimited channel.
#include <string>
#include <vector>

#include "platform/engine/Component.h"

namespace Utilities::Components {

class AudioSFX : public Engine::Component {
public:
    // Level data.
    std::vector<std::string> mClips;  // names in the collection's sfxClips
    bool mIsLoop = false;
    float mPitchRandomMultiplier = 1.0f;

    void PlaySFX();
    void StopSFX();

    // Positions in the collection's sfxClips, found on the first play or stop (a name
    // that is not there takes position 0).
    const std::vector<int>& Indexes() { Init(); return mIndexs; }

private:
    void Init();
    std::vector<int> mIndexs;
    bool mInitialized = false;
};

}  // namespace Utilities::Components
