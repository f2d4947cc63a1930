#pragma once
// The stickman's walk: the kit's horizontal movement with the push-wall pose in place of
// the kit's wall rule.
//
// Push-wall pose (HandleWalls, after the walk has set the speed each frame): only with
// stopWalkingWhenCollidingWithAWall and while the movement state is Walking or Running.
// When the controller touches a wall on the left or on the right, the movement state
// becomes PushWall, unless what the stickman stands on carries a pushable block (a
// stickman riding a crate into a wall keeps walking). The walk itself is not stopped:
// the controller already holds the stickman at the wall.
#include "platform/kit/character/CharacterHorizontalMovement.h"

namespace Engine {
class GameObject;
}

class StickmanMovement : public Engine::CharacterHorizontalMovement {
public:
    void HandleWalls() override;

    // Whether `ground` (what a stickman stands on; may be null) is a pushable block.
    // The stage's crate (StickmanPushable) derives from the kit's PushableBlock, so
    // this finds it through that base.
    static bool IsPushable(const Engine::GameObject* ground);
};
