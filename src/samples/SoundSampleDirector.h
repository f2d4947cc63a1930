#pragma once
// The sound sample's conductor: plays each sound in turn (each after the previous one
// ended and a short gap), and walks a listener object back and forth along x so a
// positional loop placed in the scene is heard coming and going.
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Routine.h"

namespace Engine {

class SoundSampleDirector : public Component {
public:
    std::vector<std::string> sounds;  // empty: every one-shot of the library, by name
    float gap = 0.25f;                // seconds of silence between two sounds
    Ref<GameObject> listener;         // moved along x; the sound system hears from it
    float listenerSpeed = 3.0f;       // world units a second
    float listenerRange = 10.0f;      // moves between -range and +range

    void Start() override;
    void Update() override;

    // What has been played so far, in order, and whether the list is done.
    const std::vector<std::string>& played() const { return mPlayed; }
    bool finished() const { return mFinished; }

private:
    Routine PlayAll(std::vector<std::string> names);

    std::vector<std::string> mPlayed;
    bool mFinished = false;
    float mDirection = 1.0f;
};

}  // namespace Engine
