#pragma once
// The level's camera: on the object of the engine Camera, it follows the first player
// of the LevelManager (Players[0]) where that player is drawn (Transform::drawnPosition,
// so it moves as smoothly as the player does at any frame rate).
//
// Target: Players[0], taken again on CharacterSwap (the swap puts the character in
// control first) and on CameraEvent ResetPriorities; CameraEvent SetTargetCharacter
// follows that character instead; StopFollowing / StartFollowing hold the camera still
// and let it go again.
//
// Following, per frame (world units, seconds):
// - x glides after the target (+ offset.x) in about smoothTime (a critically damped
//   spring, never faster than maxSpeed);
// - y follows the ground the target last stood on, not its jumps: while the target is
//   airborne above that ground by less than jumpHeadroom of the view's height, the
//   camera does not move up or down; on landing on new ground it arrives there in about
//   groundSmoothTime (nearly all the way within 0.5 s); a target falling below its ground,
//   or rising higher than the headroom, is followed at once. A target without a
//   character controller is followed in y like x;
// - whatever the glide, the target's point stays at least edgeMargin of the view away
//   from every edge of the view (a fall never leaves the screen);
// - with clampToLevelBounds and level bounds set, the view stays inside them (centred
//   where the bounds are narrower than the view).
//
// Framing: with viewHeight above 0, the view shows viewHeight world units up and down
// at zoom 1, or more on screens too narrow to show minViewWidth across. With viewHeight
// 0 it keeps the engine camera's stage fit (10.8 units across on tall screens, 19.2 up
// otherwise). Level bounds then limit that framing: never taller or wider than the
// bounds, so a window of any shape shows only the level. The view is the camera's rect
// (the part of the screen above the level's control band).
//
// Zoom: orthographicSize(v) sets the camera's half height now and keeps it as a share
// of the framing, so a window resized later keeps the same framing; zoom() is that share
// (1: the framing). WholeLevelSize() is the half height that shows the level's bounds
// across and up (what the camera button zooms out to); a view taller than the bounds
// keeps its bottom on theirs, so the extra is sky. The engine camera's own fit is
// switched off while a KitCamera drives it.
//
// Pair (SetPartner: two players at once): the camera follows the midpoint of the target
// and its partner on both axes (the ground rule and the keep-in-view margin are for one
// target) and PairSize() is the half height that shows both with edgeMargin of the view
// around them (pairPadding more for their bodies), never less than RestSize() nor more
// than WholeLevelSize(); whoever drives the zoom eases toward it, so the view widens as
// the two separate and narrows again as they meet.
//
// Focus (FocusThenBack, with the LevelManager's targetToFocus): the camera flies to the
// target, holds it in view for focusHoldSeconds of game time, then flies back to the
// first player. Meanwhile swapping is disabled, the followed player's input manager has
// its horizontal movement at 0 and its input detection off, and the followed character's
// controller is off (it stands frozen); all of it comes back at the end, and also when
// the camera goes away mid-focus (a restart), so a reloaded level never starts locked.
// Both flights glide on both axes in about focusSmoothTime and stay inside the level's
// bounds; the usual keep-in-view margin is not applied until the camera has arrived
// back on the player (it would turn the flight into a jump). A second request during a
// focus shows the new target and holds again, freezing nothing more.
#include "platform/engine/Component.h"
#include "platform/engine/EngineEvent.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Vector3.h"
#include "platform/kit/managers/CameraEvent.h"
#include "platform/render/Camera.h"

namespace Engine {

class Character;
class CharacterController;
class InputManager;

class KitCamera : public Component, public EngineEventListener, public CameraEventListener {
public:
    // Level data.
    Vector3 offset{0.0f, 0.0f, 0.0f};  // world units added to the target's position
    float smoothTime = 0.2f;            // seconds for x to about arrive; 0 follows exactly
    float groundSmoothTime = 0.15f;     // seconds for y to about arrive at a new ground; 0 follows exactly
    float maxSpeed = 1e6f;              // world units a second
    float jumpHeadroom = 0.3f;          // share of the view's height a jump may rise unfollowed
    float edgeMargin = 0.12f;           // share of the view kept between the target and each edge
    float viewHeight = 0.0f;            // world units shown up and down at zoom 1; 0: the stage fit
    float minViewWidth = 8.0f;          // world units shown across at least (with viewHeight)
    float zoomOutWithoutBounds = 4.0f;  // world units added to the half height by WholeLevelSize without bounds
    bool followX = true;
    bool followY = true;
    bool clampToLevelBounds = true;
    bool snapOnStart = true;            // starts on the target instead of gliding to it
    float focusSmoothTime = 0.35f;      // seconds for a focus flight to about arrive
    float focusHoldSeconds = 2.0f;      // game seconds the focused target is held in view
    float pairPadding = 1.0f;           // world units kept around each of a pair besides the margin

    // State.
    bool following = true;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void LateUpdate() override;

    float orthographicSize() const;
    void orthographicSize(float size);
    float zoom() const { return mZoom; }
    void zoom(float share);
    // The framing's half height for the camera's view now, before the bounds limit it.
    float FramedSize() const;
    // The half height at zoom 1: the framing limited by the bounds.
    float RestSize() const;
    // The half height that shows the level's bounds whole; without bounds the framing's
    // + zoomOutWithoutBounds.
    float WholeLevelSize() const;

    // The object followed now (nullptr when none).
    GameObject* target() const { return mTarget.Get(); }
    void SetTarget(Character* character);
    // Follows any object (a platform to show).
    void SetTarget(GameObject* object);
    // The second of a pair framed together (nullptr: the target alone).
    void SetPartner(GameObject* partner) { mPartner = Ref<GameObject>(partner); }
    GameObject* partner() const { return mPartner.Get(); }
    // The half height that frames the pair (see above); RestSize() without a partner.
    float PairSize() const;
    // Back to the LevelManager's first player.
    void RetargetFirstPlayer();
    void StartFollowing() { following = true; }
    void StopFollowing() { following = false; }
    // Jumps to where it would come to rest.
    void SnapToTarget();

    Camera* camera() const;

    // The focus routine (see the header): shows `target`, then goes back to the first
    // player. Started by FocusThenBack; inputs by value (it outlives the call).
    Routine IEFocus(Ref<GameObject> target);
    // A focus is holding the player (from the request until the hold ends).
    bool focusing() const { return mFocusing; }
    // The camera is on a focus flight (to the target, or back until it arrives).
    bool flying() const { return mFlying; }

    void OnEngineEvent(const EngineEvent& e) override;
    void OnKitEvent(const CameraEvent& e) override;

private:
    void ApplyZoom();
    // The target's drawn point plus offset (this camera's position when there is none).
    Vector2 TargetPoint() const;
    // Where the glide heads: x after the target, y after its ground (see above).
    Vector2 Goal(Vector2 targetPoint);
    // Moves the view's centre `p` so the target's drawn position keeps edgeMargin inside.
    Vector2 KeepInView(Vector2 p) const;
    Vector2 Clamp(Vector2 p) const;
    // The largest half height whose view fits inside the level bounds (0: no limit).
    float BoundsLimit() const;
    bool TargetGrounded(bool& hasController) const;
    void BeginFocus();
    // Gives back what BeginFocus held; `raiseSwap`: raise CharacterSwap so the camera
    // (and whoever listens) goes back to the first player.
    void EndFocus(bool raiseSwap);

    Ref<GameObject> mTarget;
    Ref<GameObject> mPartner;
    Vector2 mVelocity;
    float mGroundY = 0.0f;  // target point's y when it last stood on something
    bool mHasGround = false;
    bool mSnapPending = false;
    float mZoom = 1.0f;
    CameraFitMode mFit = CameraFitMode::StageWidthOrHeight;
    float mStageWidth = 10.8f;
    float mStageHeight = 19.2f;
    bool mPinned = false;  // Awake found no fit to keep: orthographicSize is absolute
    bool mFocusing = false;
    bool mFlying = false;
    RoutineHandle mFocusRoutine;
    Ref<CharacterController> mFrozenController;
    Ref<InputManager> mFrozenInput;
    bool mDisabledSwap = false;  // the focus disabled swapping (it was allowed before)
};

}  // namespace Engine
