#pragma once
// Steel jaws that snap shut on a fixed beat. `thorn` (the toothed jaw, carrying a
// StickmanKillzone trigger) travels on its local y between 0 (open, armed: clear of a
// stickman's head) and -1 (shut, through where a stickman stands), endlessly from
// creation. One cycle lasts 1.533 s:
//   0     snap: to -1 in 0.2 s (default ease), `snapSFX`
//   0.2   shut, resting 0.1 s
//   0.3   opening: back to 0 in 0.1 s (out-quart)
//   0.4   open until 1.533, when the next cycle snaps
// The tell: for the last `warnTime` seconds of the open rest the jaw quivers and
// `warnSFX` plays, so a careful player sees and hears the snap coming.
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"

namespace Engine {
class GameObject;
class Transform;
}  // namespace Engine

class BearTrap : public Engine::Component {
public:
    static constexpr float kSnapTime = 0.2f;       // s, closing
    static constexpr float kShutRest = 0.3f;       // s from the snap's start to opening
    static constexpr float kOpenTime = 0.1f;       // s, opening
    static constexpr float kOpenRest = 1.233f;     // s from opening to the next snap
    static constexpr float kCycle = kShutRest + kOpenRest;

    // Level data.
    Engine::Ref<Engine::GameObject> thorn;  // the jaw that moves
    float warnTime = 0.35f;                // s before each snap (after the first) that the tell runs; 0 = none
    std::string snapSFX = "snap";
    std::string warnSFX = "tick";
    float maxDistanceSFX = 12.0f;          // world units the sounds carry

    void Start() override;

private:
    Engine::Routine IECycle();
    Engine::Transform* Jaw() const;
};
