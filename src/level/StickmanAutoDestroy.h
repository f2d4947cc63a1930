#pragma once
// Removes its object timeToDestroy seconds of game time after it starts (a spawned
// effect cleaning up after itself). The wait stops while the game is paused, and ends
// without removing anything when the object is deactivated first.
#include "platform/engine/Component.h"
#include "platform/engine/Routine.h"

class StickmanAutoDestroy : public Engine::Component {
public:
    // Data.
    float timeToDestroy = 1.0f;  // seconds, scaled time

    void Start() override;

private:
    Engine::Routine DestroyAfter(float seconds);
};
