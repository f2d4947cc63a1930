#pragma once
// The level's camera: on the object of the engine Camera, it follows the first player
// of the LevelManager (Players[0]) with a critically damped glide, and keeps the
// engine camera's stage fit (10.8 units across on tall screens, 19.2 up otherwise)
// while the level zooms in or out.
//
// Target: Players[0], taken again on CharacterSwap (the swap puts the character in
// control first) and on CameraEvent ResetPriorities; CameraEvent SetTargetCharacter
// follows that character instead; StopFollowing / StartFollowing hold the camera still
// and let it go again. With clampToLevelBounds and level bounds set, the view stays
// inside them (centred where the bounds are narrower than the view).
//
// Zoom: orthographicSize(v) sets the camera's half height now and keeps it as a share
// of the fitted size, so a window resized later keeps the same framing; zoom() is that
// share (1: the stage fit). The engine camera's own fit is switched off while a
// KitCamera drives it.
#include "platform/engine/Component.h"
#include "platform/engine/EngineEvent.h"
#include "platform/engine/Object.h"
#include "platform/engine/Vector3.h"
#include "platform/kit/managers/CameraEvent.h"
#include "platform/render/Camera.h"

namespace Engine {

class Character;

class KitCamera : public Component, public EngineEventListener, public CameraEventListener {
public:
    // Level data.
    Vector3 offset{0.0f, 0.0f, 0.0f};  // world units added to the target's position
    float smoothTime = 0.2f;            // seconds to about arrive; 0 follows exactly
    float maxSpeed = 1e6f;              // world units a second
    bool followX = true;
    bool followY = true;
    bool clampToLevelBounds = true;
    bool snapOnStart = true;            // starts on the target instead of gliding to it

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

    // The object followed now (nullptr when none).
    GameObject* target() const { return mTarget.Get(); }
    void SetTarget(Character* character);
    // Back to the LevelManager's first player.
    void RetargetFirstPlayer();
    void StartFollowing() { following = true; }
    void StopFollowing() { following = false; }
    // Jumps to where it would come to rest.
    void SnapToTarget();

    Camera* camera() const;

    void OnEngineEvent(const EngineEvent& e) override;
    void OnKitEvent(const CameraEvent& e) override;

private:
    void ApplyZoom();
    Vector2 Goal() const;
    Vector2 Clamp(Vector2 p) const;

    Ref<GameObject> mTarget;
    Vector2 mVelocity;
    float mZoom = 1.0f;
    CameraFitMode mFit = CameraFitMode::StageWidthOrHeight;
    float mStageWidth = 10.8f;
    float mStageHeight = 19.2f;
    bool mPinned = false;  // Awake found no fit to keep: orthographicSize is absolute
};

}  // namespace Engine
