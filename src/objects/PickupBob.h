#pragma once
// The idle motion of a pickup's picture: a gentle bob up and down and, for coins, a
// turn about the vertical axis (the picture's x scale swings through cos). It moves the
// `art` child only, so the item's trigger (and the position a key reports) stays where
// the level put it. The phase follows the item's x position, so a row of coins ripples
// instead of moving in lockstep. Scaled game time: it stops while the level is paused.
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Vector3.h"

class PickupBob : public Engine::Component {
public:
    // Level data.
    Engine::Ref<Engine::GameObject> art;  // the moved child; empty: nothing moves
    float bobHeight = 0.08f;            // world units above and below the rest place
    float bobPeriod = 1.6f;             // seconds for one bob; 0: no bob
    float spinPeriod = 0.0f;            // seconds for one full turn; 0: no turn
    float minSpinWidth = 0.15f;         // the turning picture's narrowest x scale (share)

    void Awake() override;
    void Update() override;

private:
    Engine::Vector3 mRest;   // the art's local position at Awake
    float mRestScaleX = 1.0f;
    float mPhase = 0.0f;     // seconds
};
