#pragma once
// One spike of a SpikeTrap row, on an object that also carries a StickmanKillzone and
// its trigger. Its local y 0 is up (out of the ground, deadly); -height is down, hidden
// in the ground, harmless. StartTrap runs its endless beat:
//   down to -height in `duration` s (linear), then up to 0 in `duration` s (linear),
//   and again from there: one cycle is 2 x duration.
// The tell: `riseSFX` plays as it turns to come up, `duration` seconds before it is
// fully out, and its tip shows at the slot before it can reach a stickman's feet.
// While it is sunk deeper than its collider's top its collider is off.
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"

namespace Engine {
class GameObject;
}

class Spike : public Engine::Component {
public:
    // Level data (the row's prefab sets them once).
    std::string riseSFX = "spike_rise";
    float maxDistanceSFX = 8.0f;  // world units

    // The endless down-and-up of this spike, started by its SpikeTrap, whose killzone
    // then brings a stickman back at `respawnPoint`. duration: seconds per half cycle;
    // height: world units it sinks.
    Engine::Routine StartTrap(Engine::Ref<Engine::GameObject> respawnPoint, float duration, float height);
};
