#pragma once
// The game's crate: the kit's pushable block with a slide sound, a lock when it is
// squeezed between stickmen, and the rule for a stickman riding on top of it.
//
// Every frame, after the kit's own block step (PushableBlock::Update):
//   1. Slide sound: with no pusher the slide loop stops; with one, soundFX starts as a
//      positional loop at the block (range kSoundRange, volume 1) unless one plays.
//   2. The bottom corners are refreshed: (bounds min x, min y + groundedRayOffset) and
//      (bounds max x, the same y).
//   3. A ray of kSqueezeRay to the left from the left corner and one to the right from
//      the right corner, against pusherLayerMask: when both hit a stickman the body is
//      made static (nobody can push it) and the step ends.
//   4. Otherwise the body is dynamic. A box the size of the collider, unturned, is cast
//      up from the block's position over the block's height against pusherLayerMask.
//   5. The first character it finds standing on top: v := kRideSpeed × its horizontal
//      input (-1..1) when it is grounded and touches a wall on its left or right, else
//      0; when that character is a Player (the stickman in control) the block's velocity
//      := (v, 0). So a stickman walking on the crate into a wall drives the crate out
//      from under it, the other way, and standing still on it stops the crate. The kit
//      carries a character with what it stands on, so the crate takes its rider off the
//      wall for a step or two until the walk catches up: once at a wall, the drive holds
//      while the same rider stays grounded on the crate with its input the same way.
// The loop also stops when the lock of step 3 holds the block, and when the block is
// disabled or destroyed (the sound manager outlives the scene, so a loop left running
// would play on in the next level); a clip that cannot play is not asked for again
// until the push ends. A locked block also has no pusher for the kit's LateUpdate, so
// nobody walks on into it as if it gave way.
//
// Units: world units, seconds; velocities in units/s.
#include <string>

#include "platform/engine/Object.h"
#include "platform/kit/bases/PushableBlock.h"

namespace Engine {
class BoxCollider2D;
class Character;
class Collider2D;
class Rigidbody2D;
}  // namespace Engine

class StickmanPushable : public Engine::PushableBlock {
public:
    static constexpr float kSqueezeRay = 0.15f;  // units beside each bottom corner
    static constexpr float kRideSpeed = -4.5f;   // units/s per unit of the rider's input
    static constexpr float kSoundRange = 20.0f;  // units to silence

    // Level data. Empty references are taken from the block's own object at Awake.
    Engine::Ref<Engine::Rigidbody2D> rigidbody2D;
    Engine::Ref<Engine::BoxCollider2D> collider2D;
    std::string soundFX = "slide";  // the slide loop's clip

    // State: the slide loop's sound manager handle while it plays, else 0.
    int audioSource = 0;

    void Awake() override;
    void Update() override;
    void OnDisable() override;

    // The last step found a stickman against each side (the body is static for it).
    bool squeezed() const { return mSqueezed; }
    // The character the last step found on top (empty when none).
    Engine::Character* rider() const { return mRider.Get(); }

private:
    void UpdateSlideSound();
    void StopSlideSound();
    Engine::Character* FindRider(const Engine::BoxCollider2D& box) const;

    bool mSoundAsked = false;  // this push asked for the loop already (it may have got 0)
    bool mSqueezed = false;
    bool mMadeStatic = false;  // this component made the body static
    Engine::Ref<Engine::Character> mRider;
    Engine::Ref<Engine::Character> mDriver;  // the rider driving the crate from a wall
    int mDriveSide = 0;                      // which way its input pointed then
};
