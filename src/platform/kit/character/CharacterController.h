#pragma once
// The kit's kinematic character mover. It needs a kinematic Rigidbody2D and a
// BoxCollider2D on its own object, and moves the object by ray casts against the level,
// never through the physics solver.
//
// When it runs: every fixed step (FixedUpdate, after the physics step, so moving
// platforms and other bodies are where the step left them). Abilities set the speed
// from Update; the step then
//   1. carries the character by what it stands on: the displacement of that collider
//      since the character last moved (tweens, paths, parents, bodies, other characters);
//   2. is pushed out of moving platforms that ran into it from the side or below;
//   3. adds gravity to the vertical speed (capped by maxVelocity);
//   4. moves by speed × step, resolved by numberOfHorizontalRays side rays (walls, slopes
//      up to maximumSlopeAngle walked at the same speed) and numberOfVerticalRays rays
//      below or above (ground, ceilings, one-way platforms from above only), all cast
//      from skinWidth inside the collider;
//   5. places its body there at once, so later queries in the step see it.
// After the tweens of a frame (LateFrame) a grounded character is carried once more by
// its support's movement of that frame, so what is drawn never lags the platform.
// Characters stand on each other: the Player layer is in the default platformMask and
// the caster's own collider (and any other collider on its body) is never hit. Dynamic
// bodies are kept 0.025 away, so the solver never pushes them: a crate moves only by
// its own rule (the kit's pushable block), never because a character leans on it.
//
// Units: world units (1 = half a stickman's height), seconds, degrees.
#include <cstdint>

#include "platform/engine/Component.h"
#include "platform/engine/Vector2.h"
#include "platform/engine/Vector3.h"

namespace Engine {

class BoxCollider2D;
class Collider2D;
class GameObject;
class Rigidbody2D;
struct RaycastHit2D;

class CharacterController : public Component {
public:
    struct ControllerState {
        bool IsCollidingLeft = false;
        bool IsCollidingRight = false;
        bool IsCollidingAbove = false;
        bool IsCollidingBelow = false;
        bool IsGrounded = false;            // standing on something (same as IsCollidingBelow)
        bool WasGroundedLastFrame = false;  // grounded at the end of the step before
        bool JustGotGrounded = false;       // grounded now, not in the step before
        bool IsFalling = false;             // airborne and moving down
        bool IsJumping = false;             // airborne and moving up
        bool OnAMovingPlatform = false;     // standing on a collider of movingPlatformMask
        float SlopeAngle = 0.0f;            // degrees between the ground's normal and up; 0 when airborne
    };

    // Data (read every step; change freely).
    float gravity = -40.0f;                 // units/s², negative is down
    Vector2 maxVelocity{30.0f, 30.0f};      // |speed| cap per axis, units/s
    float skinWidth = 0.02f;                // rays start this far inside the collider
    int numberOfHorizontalRays = 4;         // at least 2
    int numberOfVerticalRays = 4;           // at least 2
    float maximumSlopeAngle = 50.0f;        // steeper ground is a wall
    // Layer masks (from lists of layer names in data). Solid: platformMask and
    // movingPlatformMask. One-way: solid from above only, never from the side or below.
    int platformMask;
    int oneWayPlatformMask;
    int movingPlatformMask;

    CharacterController();
    ~CharacterController() override;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void FixedUpdate() override;

    const ControllerState& State() const { return mState; }
    // Own movement, units/s (what abilities set; without carrying).
    Vector2 Speed() const { return mSpeed; }
    // How fast the character actually went in the last step, carrying included, units/s.
    Vector2 WorldSpeed() const { return mWorldSpeed; }

    void SetForce(Vector2 force) { mSpeed = force; }
    void SetHorizontalForce(float x) { mSpeed.x = x; }
    void SetVerticalForce(float y) { mSpeed.y = y; }
    void AddForce(Vector2 force) { mSpeed += force; }
    void AddHorizontalForce(float x) { mSpeed.x += x; }
    void AddVerticalForce(float y) { mSpeed.y += y; }

    // What the character stood on at the end of the last step, or nullptr.
    Collider2D* StandingOn() const;
    GameObject* StandingOnObject() const;

    // Collisions off: the character moves by its speed through everything (and is not
    // grounded); on again: rays resume from the next step.
    void CollisionsOn() { mCollisions = true; }
    void CollisionsOff();
    bool collisionsActive() const { return mCollisions; }
    void GravityActive(bool active) { mGravityActive = active; }
    bool gravityActive() const { return mGravityActive; }

    // Teleports the character (its body too) and forgets what carried it.
    void SetTransformPosition(Vector2 position);
    // Stops every movement and forgets the support (a respawn, a freeze).
    void ResetController();

    BoxCollider2D* boxCollider() const { return mBox; }
    Rigidbody2D* rigidbody() const { return mBody; }

    // Moves the character with what it stands on, to where that support is now. Called
    // by the step and after the frame's tweens; safe to call any time.
    void ApplyCarry();
    // The controller this one stands on, when it stands on another character.
    CharacterController* CarrierController() const;

private:
    struct Box {
        Vector2 min, max;
    };
    Box Bounds() const;
    int SolidMask() const { return platformMask | movingPlatformMask; }
    // How far from a hit surface the ray's origin stops: the skin, and a small gap more
    // from dynamic bodies.
    float StopDistance(const RaycastHit2D& hit) const;
    bool IsRiderOnMe(const Collider2D* c) const;
    void PushOutOfMovingPlatforms();
    // climbAngle: the slope climbed this step in degrees, or -1.
    void MoveHorizontally(Vector2& delta, float& climbAngle);
    void MoveVertically(Vector2& delta, float climbAngle);
    void DescendSlope(Vector2& delta);
    void SnapToGround(Vector2& delta);
    void Place(Vector2 position);
    void RememberSupport(Collider2D* support);
    Vector2 Position() const;

    BoxCollider2D* mBox = nullptr;
    Rigidbody2D* mBody = nullptr;
    ControllerState mState;
    Vector2 mSpeed;
    Vector2 mWorldSpeed;
    bool mCollisions = true;
    bool mGravityActive = true;

    // The support and the character's position in its local space after the last move.
    Ref<Collider2D> mSupport;
    Vector3 mSupportLocal;
    bool mHasSupport = false;
    Vector2 mStepStart;  // position at the start of the last step (world speed)
    // Within a step: the ground found so far, and whether we are following a slope down.
    Collider2D* mSupportCandidate = nullptr;
    bool mDescending = false;
    bool mInStep = false;        // moves place the transform only, the body at the end
    float mCarryBlocked = 0.0f;  // -1 / +1: this step's carry was stopped by a wall on that side
};

}  // namespace Engine
