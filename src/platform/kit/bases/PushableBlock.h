#pragma once
// A crate the kinematic characters push. It needs a dynamic Rigidbody2D and a
// BoxCollider2D on its object, on a layer the characters' controllers collide with, so
// that a character walks up against it like against a wall.
//
// Every frame (Update) the kit's step
//   1. refreshes bottomLeftCorner / bottomRightCorner (the collider's bottom corners,
//      raised by groundedRayOffset) and isGrounded (a ray down from just outside each corner
//      finds something within groundedRayOffset + groundedRayLength: the block is pushed
//      on until it has wholly left a ledge, so it drops instead of hanging on the corner);
//   2. finds the pusher: a character on pusherLayerMask within pushDetectionDistance of
//      either side, grounded, in the Normal condition, not standing on the block, whose
//      walk input points at the block. With characters against both sides and one of
//      them pushing, the block is held: its body is static until a side is free (else
//      Box2D's contact skins would shove it along a little every step);
//   3. while grounded, dynamic and pushed: the block's horizontal velocity is
//      pushSpeed toward the push; when the push ends it stops at once (it does not
//      slide on).
// After every Update (LateUpdate) the pusher's controller goes at the block's push
// speed, so it walks with the block instead of bumping into it, and with
// setPushingState its movement state is Pushing while it pushes (Idle again after).
//
// The game's block overrides Update, calls PushableBlock::Update first and adds its own
// rules (it may make the body static); the state fields below are then current.
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Vector2.h"

namespace Engine {

class BoxCollider2D;
class Character;
class Rigidbody2D;

class PushableBlock : public Component {
public:
    // Data.
    float pushSpeed = 2.5f;              // units/s while pushed
    float groundedRayOffset = 0.05f;     // units: the bottom corners sit this far above the bottom
    float groundedRayLength = 0.1f;      // units below the bottom that still count as ground
    float pushDetectionDistance = 0.1f;  // units beside the block where a pusher is found
    int pusherLayerMask;                 // default: "Player"
    bool setPushingState = true;

    // State, refreshed every frame by Update.
    Ref<Character> currentPusher;        // empty when nobody pushes
    Vector2 bottomLeftCorner;
    Vector2 bottomRightCorner;
    bool isGrounded = false;
    int pushDirection = 0;               // -1 left, +1 right, 0 not pushed

    PushableBlock();

    void Awake() override;
    void OnDisable() override;
    void Update() override;
    void FixedUpdate() override;
    void LateUpdate() override;

    // Keeps the body's horizontal velocity at `vx` (units/s) through every physics step
    // until the next Update: a frame may hold several steps, and ground friction would
    // slow a velocity set once a frame. Update starts each frame with no drive; the push
    // sets one, and so may a subclass. (FixedUpdate keeps the pusher at the push speed
    // through every step too, so a push covers the same ground at any frame rate.)
    void DriveHorizontal(float vx);

    Rigidbody2D* body() const { return mBody.Get(); }
    BoxCollider2D* box() const { return mBox.Get(); }

private:
    void RefreshCorners();
    // The character pushing from the side at `side` (-1: left of the block), or nullptr;
    // `touched`: some character is against that side, pushing or not.
    Character* FindPusher(int side, bool& touched) const;
    void ReleasePusher();

    Ref<Rigidbody2D> mBody;
    Ref<BoxCollider2D> mBox;
    bool mWasPushing = false;
    bool mDriving = false;        // mDriveX is held through this frame's physics steps
    float mDriveX = 0.0f;
    bool mMadeStatic = false;     // held between two characters: static until a side is free
    Ref<Character> mStatePusher;  // the character whose state we set to Pushing
};

}  // namespace Engine
