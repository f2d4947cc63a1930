#pragma once
// A row of spikes that sink into the ground and come up again in a wave or a zigzag.
// Its direct children with a Spike are the row, in child order. Each spike's beat is
// 2 x trapCycleDuration (down, then up); the starts are trapDelay apart:
// - Wave: trapDelay = trapCycleDuration x 2 / spikes, spread over one beat, so a wave
//   runs along the row;
// - ZigZag: trapDelay = trapCycleDuration, so neighbours move in opposite directions.
// A stickman a spike kills comes back at `respawnPoint`. A row with no spikes does
// nothing.
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"

namespace Engine {
class GameObject;
}
class Spike;

enum class TrapMode { Wave = 0, ZigZag = 1 };

class SpikeTrap : public Engine::Component {
public:
    // Level data.
    Engine::Ref<Engine::GameObject> respawnPoint;
    TrapMode mode = TrapMode::Wave;
    float trapCycleDuration = 1.0f;  // s one spike takes to go down (and again to come up)
    float height = 2.0f;             // world units a spike sinks

    void Awake() override;
    void Start() override;

    const std::vector<Engine::Ref<Spike>>& spikes() const { return mSpikes; }
    float trapDelay() const { return mTrapDelay; }

private:
    Engine::Routine IELaunch();

    std::vector<Engine::Ref<Spike>> mSpikes;
    float mTrapDelay = 0.0f;
};
