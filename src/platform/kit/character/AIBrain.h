#pragma once
// The brain of a character no player controls. The kit's brain keeps it standing: no
// walking input while it is active, so the controller still applies gravity and
// carrying (a stickman left on a moving platform rides it). The game switches it with
// brainActive when control is swapped.
#include "platform/engine/Component.h"

namespace Engine {

class Character;

class AIBrain : public Component {
public:
    bool brainActive = true;

    // Back to rest: the character's walk input goes to 0.
    virtual void ResetBrain();

    // The character on this object (or its parent).
    Character* owner() const;
};

}  // namespace Engine
