#pragma once
// The marker over the stickman in control: a chevron pointing down at its head that bobs
// gently, so a player sees at once whom the controls move (the camera's pan alone does
// not say it). It sits on a child of the stickman and shows or hides its `art` child.
//
// The art is shown exactly while all of these hold:
// - the stickman's swap ability is in control (Current: a Player bound to input);
// - the stickman is alive (hidden from its death until its respawn);
// - it is not in a win pose and the level controller is not leaving (a win or a skip);
// - the level has at least two stickmen to choose between (the swap manager of the
//   stickman's player id lists two or more): with a single stickman there is nobody to
//   tell it from, and the marker would only be noise.
// While shown, the art's local y goes bobHeight above and below its rest place once every
// bobPeriod seconds of game time (it stops with the game). While `liftWhileActive` (the
// magnet's aura, with its horseshoe over the head) is active, the rest place is liftHeight
// higher, so the two never overlap.
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Vector3.h"

namespace Engine {
class Character;
class CharacterSwapManager;
}  // namespace Engine

class StickmanControlMarker : public Engine::Component {
public:
    // Data.
    Engine::Ref<Engine::GameObject> art;              // shown and bobbed; empty: nothing happens
    Engine::Ref<Engine::GameObject> liftWhileActive;  // may be empty
    float liftHeight = 0.9f;                          // world units
    float bobHeight = 0.08f;                          // world units above and below the rest place
    float bobPeriod = 0.9f;                           // seconds for one bob; 0: no bob

    void Awake() override;
    void LateUpdate() override;

    // Whether the art should show now (see above).
    bool ShouldShow() const;

private:
    Engine::Character* OwnCharacter() const;
    const Engine::CharacterSwapManager* SwapManager() const;

    Engine::Vector3 mRest;  // the art's local position at Awake
    mutable Engine::Ref<Engine::CharacterSwapManager> mSwapManager;  // found on first need
};
