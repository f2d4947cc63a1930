#pragma once
// The game's stickman: the kit's character with its own animator parameters and its own
// respawn. Everything else (movement, abilities, input, health) is the kit's.
//
// Animator parameters (registered at the character's Start, each only when the animator
// has a parameter of that name and type; the per-frame update writes only those):
//   "Grounded" bool, "Airborne" bool, "xSpeed" / "ySpeed" float (own speed, units/s),
//   "WorldXSpeed" / "WorldYSpeed" float (speed with carrying), "CollidingLeft",
//   "CollidingRight", "CollidingBelow", "CollidingAbove" bool, "Idle" bool, "PushWall"
//   bool, "Alive" bool (not Dead), "FacingRight" bool, "Random" float (the kit's
//   per-frame draw in [0, 1]) and "RandomConstant" int, drawn once at registration
//   from 0..999 and never written again.
// Registration then lets every ability register its own, and the update, after the
// table, lets every enabled and initialised ability write its own. Without a controller
// the controller's parameters are left alone.
#include <string>
#include <vector>

#include "platform/engine/Object.h"
#include "platform/kit/character/Character.h"

namespace Engine {
class FeedbackPlayer;
}

class Stickman : public Engine::Character {
public:
    // Data.
    Engine::Ref<Engine::FeedbackPlayer> respawnFeedback;  // may be empty; played after a respawn

    // The push pose's parameter and its index in the animator (-1 when the animator
    // lacks it or it is not registered).
    static constexpr const char* _pushWallAnimationParameterName = "PushWall";
    int pushWallAnimationParameter() const { return mPushWallAnimationParameter; }

    // Unfrozen and facing `facingDirection`; condition Normal; collider enabled and the
    // controller's collisions on; at the spawn point's x and y with its own z; health
    // back to the maximum and revived (when it has health); then respawnFeedback.
    void RespawnAt(Engine::Transform* spawnPoint, Engine::FacingDirection facingDirection) override;
    void InitializeAnimatorParameters() override;
    void UpdateAnimators() override;

private:
    // The animator's index of each table parameter in table order, -1 for one that is
    // not registered (the indices belong to the controller the animator runs).
    std::vector<int> mTableParameters;
    int mPushWallAnimationParameter = -1;
};
