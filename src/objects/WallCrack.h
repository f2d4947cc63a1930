#pragma once
// A cracked wall that bursts when a stickman touches it: a collider tagged "Player"
// entering the trigger on this object plays `crackBreak` (a burst kept outside the wall,
// so it outlives it) and `breakSound`, and switches the wall's object off until the level
// loads again. Anything else touching it leaves it whole.
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

namespace Engine {
class Collider2D;
class ParticleSystem;
}  // namespace Engine

class WallCrack : public Engine::Component {
public:
    // Level data.
    Engine::Ref<Engine::ParticleSystem> crackBreak;  // may be empty
    std::string breakSound = "break";                // "" for none

    void OnTriggerEnter2D(Engine::Collider2D& other) override;
};
