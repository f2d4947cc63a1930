#pragma once
// A spider that drops on its thread and climbs back. `path` (the kit's MovingPlatform on
// the spider's object, usually StopAtBounds) carries it between its path points; point 1
// (relative to the start) is the thread's fixed upper end, so a path has at least two
// points (a level with fewer fails to load). Every frame the thread (`spriteRenderer`,
// drawn Sliced or Tiled with its pivot at the spider) is as long as the way from the
// spider to that end, and `model` plays `moveAnimation` while the mover travels and
// `idleAnimation` while it waits.
//
// With a StopAtBounds path the spider rests `waitAtEnds` seconds at each end; the tell
// takes the last `warnTime` of each rest: the spider trembles and `warnSFX` hisses before
// it sets off. The harm is a StickmanKillzone trigger on the spider's body.
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Vector2.h"

namespace Engine {
class AnimationPlayer;
class GameObject;
class MovingPlatform;
class SpriteRenderer;
}  // namespace Engine

class Spider : public Engine::Component {
public:
    // Level data.
    Engine::Ref<Engine::SpriteRenderer> spriteRenderer;  // the thread
    Engine::Ref<Engine::MovingPlatform> path;
    Engine::Ref<Engine::AnimationPlayer> model;          // may be empty
    Engine::Ref<Engine::GameObject> body;                // what trembles in the tell; may be empty
    std::string idleAnimation = "SpiderIdle";
    std::string moveAnimation = "SpiderMove";
    float waitAtEnds = 1.2f;  // s at each end of a StopAtBounds path
    float warnTime = 0.45f;   // s of the tell at the end of each rest; 0 = none
    std::string warnSFX = "hiss";
    float maxDistanceSFX = 10.0f;  // world units

    void Awake() override;
    void Start() override;
    void Update() override;

    Engine::Vector2 pointEnd() const { return mPointEnd; }
    bool isMoving() const { return mIsMoving; }

private:
    Engine::Routine IEWalk();

    Engine::Vector2 mPointEnd;
    bool mIsMoving = false;
    bool mPaced = false;  // this spider rests and warns at the ends (a StopAtBounds path)
};
