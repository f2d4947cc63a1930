#pragma once
// A sound of a stage object (an effect, a trap): when the object starts, soundFX plays
// once through the kit's sound manager as a positional sound at the object's position,
// falling off to silence at maxDistance world units, looping with `loop`, at volume 1.
// A looping one plays while the component is enabled (a fan's hum stops with the fan
// and starts again with it) and is stopped when the object is destroyed, so it never
// outlives the level that made it (the sound manager is kept across scene loads).
#include <string>

#include "platform/engine/Component.h"

class StickmanAudioSource : public Engine::Component {
public:
    // Data.
    std::string soundFX;       // clip name in the sound library; "" plays nothing
    float maxDistance = 10.0f;  // world units
    bool loop = false;

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    // The sound manager's handle of the sound started, 0 when none plays.
    int handle() const { return mHandle; }

private:
    void Play();
    void StopLoop();

    int mHandle = 0;
    bool mStarted = false;
};
