/*
 * Moves its object after a target, or the midpoint of a pair, and sets the camera's orthographic
 * size. Each LateUpdate applies the zoom first, because the headroom, margins and level clamp
 * depend on the size, then works out a goal, smooths towards it and limits the result. A
 * FocusThenBack event starts a routine that freezes the player and glides to another target. When
 * it ends it raises CharacterSwap, whose handler here returns the target to the first player.
 * mFocusing covers the freeze, while mFlying lasts until the glide back has arrived.
 */
#include "platform/kit/managers/KitCamera.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/kit/character/Character.h"
#include "platform/kit/character/CharacterController.h"
#include "platform/kit/character/CharacterSwapManager.h"
#include "platform/kit/character/InputManager.h"
#include "platform/kit/managers/LevelManager.h"
#include "platform/render/FollowCamera.h"

namespace Engine {

Camera* KitCamera::camera() const {
    if (Camera* own = GetComponent<Camera>()) return own;
    return Camera::main();
}

void KitCamera::Awake() {
    Camera* cam = camera();
    if (!cam) return;
    // The camera's fit settings are saved before its fit is switched off, because FramedSize works
    // from them. A camera that had no fit is pinned: ApplyZoom then leaves its size alone.
    mFit = cam->fitMode;
    mStageWidth = cam->stageWidth;
    mStageHeight = cam->stageHeight;
    mPinned = mFit == CameraFitMode::None;
    // The fit is applied here, with the level's zoom on top of it.
    cam->fitMode = CameraFitMode::None;
    mZoom = 1.0f;
    ApplyZoom();
}

void KitCamera::OnEnable() {
    EngineEventListener::EventStartListening();
    CameraEventListener::KitEventStartListening();
}

void KitCamera::OnDisable() {
    EngineEventListener::EventStopListening();
    CameraEventListener::KitEventStopListening();
    // The routine ends with this object: give back what it held.
    EndFocus(false);
    // Ends the glide too, so following resumes with its usual smoothing when the object is enabled
    // again.
    mFlying = false;
}

void KitCamera::Start() {
    if (!mTarget) RetargetFirstPlayer();
    if (!snapOnStart) return;
    SnapToTarget();
    // Again on the first LateUpdate: the control band sets the view's rect in its first
    // frame, which changes the framing.
    mSnapPending = true;
}

float KitCamera::FramedSize() const {
    Camera* cam = camera();
    if (!cam) return 0.0f;
    const float aspect = cam->aspect();
    // Sizes are half heights. A viewHeight of 10 with a minViewWidth of 20 at aspect 1.6 gives
    // max(5, 6.25) = 6.25, which is exactly 20 units wide.
    if (viewHeight > 0.0f) return std::max(viewHeight * 0.5f, minViewWidth / (2.0f * aspect));
    return Camera::StageOrthographicSize(aspect, mStageWidth, mStageHeight);
}

// The largest size whose view still fits inside the level on both axes, or 0 for no limit. Bounds
// of 40 by 12 at aspect 2 give min(6, 10) = 6.
float KitCamera::BoundsLimit() const {
    LevelManager* level = LevelManager::Instance();
    Camera* cam = camera();
    if (!clampToLevelBounds || !level || !level->HasLevelBounds() || !cam) return 0.0f;
    const RectF& b = level->levelBounds;
    return std::min(b.height() * 0.5f, b.width() / (2.0f * cam->aspect()));
}

void KitCamera::ApplyZoom() {
    Camera* cam = camera();
    if (!cam || mPinned) return;
    cam->orthographicSize = orthographicSize();
}

float KitCamera::orthographicSize() const {
    Camera* cam = camera();
    if (!cam) return 0.0f;
    if (mPinned) return cam->orthographicSize;
    return RestSize() * mZoom;
}

// The size at zoom 1, which the zoom share multiplies.
float KitCamera::RestSize() const {
    const float framed = FramedSize();
    const float limit = BoundsLimit();
    return limit > 0.0f ? std::min(framed, limit) : framed;
}

void KitCamera::orthographicSize(float size) {
    Camera* cam = camera();
    if (!cam || size <= 0.0f) return;
    if (mPinned) {
        cam->orthographicSize = size;
        return;
    }
    // Stored as a share of the resting size, so the zoom carries over when the aspect or the
    // bounds change: 9 over a resting 6 is kept as 1.5.
    mZoom = size / RestSize();
    ApplyZoom();
}

void KitCamera::zoom(float share) {
    if (share <= 0.0f) return;
    if (mPinned) {
        // A pinned camera has no resting size to start from, so the old share is divided out: size
        // 5 at share 1 becomes 10 with share 2, and share 1 brings back 5. mZoom must still hold
        // the old share here.
        if (Camera* cam = camera()) cam->orthographicSize *= share / mZoom;
    }
    mZoom = share;
    ApplyZoom();
}

float KitCamera::WholeLevelSize() const {
    LevelManager* level = LevelManager::Instance();
    Camera* cam = camera();
    if (cam && level && level->HasLevelBounds()) {
        const RectF& b = level->levelBounds;
        // The larger of the two, unlike BoundsLimit, so the whole level is visible: 40 by 12 at
        // aspect 2 needs max(6, 10) = 10.
        return std::max(b.height() * 0.5f, b.width() / (2.0f * cam->aspect()));
    }
    return (mPinned ? orthographicSize() : FramedSize()) + zoomOutWithoutBounds;
}

void KitCamera::SetTarget(Character* character) {
    mTarget = Ref<GameObject>(character ? character->gameObject() : nullptr);
    mHasGround = false;  // learnt again from the new target
}

void KitCamera::SetTarget(GameObject* object) {
    mTarget = Ref<GameObject>(object);
    mHasGround = false;
}

void KitCamera::RetargetFirstPlayer() {
    LevelManager* level = LevelManager::Instance();
    if (!level || level->Players.empty()) return;
    SetTarget(level->Players.front());
}

Vector2 KitCamera::TargetPoint() const {
    GameObject* t = mTarget.Get();
    // Without a target the camera's own position is returned, so nothing pulls it away.
    if (!t) return transform().position();
    Vector2 at = t->transform().drawnPosition();
    // The partner is ignored during a glide, which aims at a single object.
    if (GameObject* other = mPartner.Get(); other && other != t && !mFlying) {
        const Vector2 b = other->transform().drawnPosition();
        at = {(at.x + b.x) * 0.5f, (at.y + b.y) * 0.5f};
    }
    return at + offset;
}

float KitCamera::PairSize() const {
    const float rest = RestSize();
    GameObject* t = mTarget.Get();
    GameObject* other = mPartner.Get();
    Camera* cam = camera();
    if (!t || !other || other == t || !cam || mFlying) return rest;
    const Vector2 a = t->transform().drawnPosition(), b = other->transform().drawnPosition();
    // Each of the pair stays edgeMargin of the view (and pairPadding) inside its edges.
    const float inner = std::max(0.1f, 1.0f - 2.0f * edgeMargin);
    // Half the distance plus the padding must fit in the inner part of the half view. For a pair
    // 12 apart with padding 2, edgeMargin 0.1 and aspect 2, that is (6 + 2) / (0.8 * 2) = 5.
    const float across = (std::fabs(a.x - b.x) * 0.5f + pairPadding) / (inner * cam->aspect());
    const float up = (std::fabs(a.y - b.y) * 0.5f + pairPadding) / inner;
    // Never closer than the resting size. The inner max keeps the range valid when the whole level
    // is smaller than that.
    return std::clamp(std::max(across, up), rest, std::max(rest, WholeLevelSize()));
}

// hasController tells a target without a controller apart from one in the air, since both return
// false.
bool KitCamera::TargetGrounded(bool& hasController) const {
    hasController = false;
    GameObject* t = mTarget.Get();
    if (!t) return false;
    const CharacterController* controller = nullptr;
    if (auto* character = t->GetComponent<Character>()) controller = character->controller();
    if (!controller) controller = t->GetComponent<CharacterController>();
    if (!controller) return false;
    hasController = true;
    return controller->State().IsGrounded;
}

// Chooses where the camera should head. An axis that is not followed keeps its present position,
// and vertically the camera holds to the target's last ground height so that ordinary jumps do not
// move it. That height is remembered between calls, so this method changes state.
Vector2 KitCamera::Goal(Vector2 point) {
    const Vector3 here = transform().position();
    Vector2 goal{followX ? point.x : here.x, here.y};
    if (!followY) return goal;
    if (mPartner && mPartner.Get() != mTarget.Get() && !mFlying) {
        goal.y = point.y;  // a pair's midpoint: neither one's ground
        return goal;
    }
    bool hasController = false;
    const bool grounded = TargetGrounded(hasController);
    if (!hasController) {
        goal.y = point.y;
        return goal;
    }
    // A target first seen in mid-air lends its current height as ground until it lands.
    if (grounded || !mHasGround) {
        mGroundY = point.y;
        mHasGround = true;
    }
    // A share of the full view height. With jumpHeadroom 0.25 and size 6 it is 3 units: above
    // ground 0, a point at 3 leaves the goal at 0 and a point at 5 moves it to 2, so there is no
    // jump at the limit.
    const float headroom = jumpHeadroom * 2.0f * orthographicSize();
    if (point.y < mGroundY) goal.y = point.y;                                // falling below its ground
    else if (point.y > mGroundY + headroom) goal.y = point.y - headroom;     // carried or thrown up high
    else goal.y = mGroundY;                                                  // a jump: stay
    return goal;
}

// Limits how far the camera may lag behind the target itself, without the offset. With a half
// width of 10 and edgeMargin 0.1, the margin is 2 and the room 8, so a target at x = 30 keeps the
// centre within 22 to 38.
Vector2 KitCamera::KeepInView(Vector2 p) const {
    GameObject* t = mTarget.Get();
    Camera* cam = camera();
    if (!t || !cam || edgeMargin <= 0.0f) return p;
    if (mPartner && mPartner.Get() != t && !mFlying) return p;  // the pair's zoom keeps both in
    const Vector2 at = t->transform().drawnPosition();
    const float halfH = cam->orthographicSize, halfW = halfH * cam->aspect();
    auto axis = [](float c, float v, float half, float margin) {
        // A margin wider than the half view leaves no room, which centres the camera on the
        // target.
        const float room = std::max(0.0f, half - margin);
        return std::clamp(c, v - room, v + room);
    };
    return {followX ? axis(p.x, at.x, halfW, edgeMargin * 2.0f * halfW) : p.x,
            followY ? axis(p.y, at.y, halfH, edgeMargin * 2.0f * halfH) : p.y};
}

Vector2 KitCamera::Clamp(Vector2 p) const {
    LevelManager* level = LevelManager::Instance();
    Camera* cam = camera();
    if (!clampToLevelBounds || !level || !level->HasLevelBounds() || !cam) return p;
    const RectF& b = level->levelBounds;
    // Reads the camera's actual size, so the zoom has to be applied before this is called.
    const float halfH = cam->orthographicSize;
    const float halfW = halfH * cam->aspect();
    // Bounds narrower than the view: centred across; lower than the view: the view's
    // bottom on theirs (more sky above, never what lies under the level).
    const float x = b.width() <= 2.0f * halfW ? (b.xMin + b.xMax) * 0.5f : std::clamp(p.x, b.xMin + halfW, b.xMax - halfW);
    const float y = b.height() <= 2.0f * halfH ? b.yMin + halfH : std::clamp(p.y, b.yMin + halfH, b.yMax - halfH);
    return {x, y};
}

void KitCamera::SnapToTarget() {
    ApplyZoom();
    const Vector2 point = TargetPoint();
    // Forgetting the ground makes Goal take the target's present height, even in mid-air, instead
    // of an old one.
    mHasGround = false;
    Vector2 g = Clamp(KeepInView(Goal(point)));
    Vector3 p = transform().position();
    transform().position({g.x, g.y, p.z});
    // Leftover speed would carry the camera past the target on the next smoothed frame.
    mVelocity = {};
}

void KitCamera::LateUpdate() {
    ApplyZoom();
    // A target lost during a focus is not replaced at once; the camera waits for the focus to end.
    if (!mTarget && !mFocusing) RetargetFirstPlayer();
    if (!following || !mTarget) return;
    if (mSnapPending) {
        mSnapPending = false;
        SnapToTarget();
        return;
    }
    const float dt = Time::deltaTime();
    const Vector3 p = transform().position();
    const Vector2 point = TargetPoint();
    const Vector2 goal = Clamp(Goal(point));
    Vector2 next = goal;
    const float smoothX = mFlying ? focusSmoothTime : smoothTime;
    const float smoothY = mFlying ? focusSmoothTime : groundSmoothTime;
    // A smooth time of 0 or less skips the damping and lands on the goal directly.
    if (smoothX > 0.0f) next.x = FollowCamera::SmoothDamp(p.x, goal.x, mVelocity.x, smoothX, maxSpeed, dt);
    if (smoothY > 0.0f) next.y = FollowCamera::SmoothDamp(p.y, goal.y, mVelocity.y, smoothY, maxSpeed, dt);
    if (mFlying) {
        // KeepInView is not applied to the glide's position, because it would pull the camera to a
        // distant target in one frame.
        next = Clamp(next);
        // Back on the player once it is inside the view's margins (or the glide has come
        // to rest, for a player the level's bounds keep near an edge): from then on the
        // usual following (the glide keeps its velocity, so the hand-over does not show).
        const Vector2 kept = KeepInView(next);
        const bool inMargins = std::fabs(kept.x - next.x) < 1e-4f && std::fabs(kept.y - next.y) < 1e-4f;
        const bool atRest = std::fabs(goal.x - next.x) < 0.01f && std::fabs(goal.y - next.y) < 0.01f;
        if (!mFocusing && (inMargins || atRest)) mFlying = false;
    } else {
        // The level clamp comes last, so the bounds win over the margins when both cannot be met.
        next = Clamp(KeepInView(next));
    }
    transform().position({next.x, next.y, p.z});
}

Routine KitCamera::IEFocus(Ref<GameObject> target) {
    if (!target) co_return;
    // Must come before SetTarget, because it finds the character to freeze through the current
    // target.
    BeginFocus();
    SetTarget(target.Get());
    mFlying = true;
    co_await WaitForSeconds(focusHoldSeconds);
    EndFocus(true);
}

void KitCamera::BeginFocus() {
    // A focus that replaces a running one keeps the first freeze. Recording again would find
    // swapping and the controller already off, and EndFocus would then not restore them.
    if (mFocusing) return;
    mFocusing = true;
    // Remembers whether the lock was placed here, so a lock set by other code stays in place
    // afterwards.
    mDisabledSwap = !CharacterSwapManager::SwapDisabled();
    if (mDisabledSwap) CharacterSwapManager::DisableSwap();
    Character* followed = mTarget ? mTarget->GetComponent<Character>() : nullptr;
    InputManager* input = followed ? followed->linkedInputManager() : nullptr;
    if (!input) input = InputManager::ForPlayer(followed ? followed->playerID : "Player1");
    if (input) {
        // Zeroed before detection stops, so a direction held at that moment is not left on.
        input->SetHorizontalMovement(0.0f);
        input->InputDetectionActive(false);
    }
    mFrozenInput = Ref<InputManager>(input);
    CharacterController* controller = followed ? followed->controller() : nullptr;
    // A controller that was already disabled is not recorded, and so EndFocus does not enable it.
    if (controller && controller->enabled()) controller->enabled(false);
    else controller = nullptr;
    mFrozenController = Ref<CharacterController>(controller);
}

void KitCamera::EndFocus(bool raiseSwap) {
    if (!mFocusing) return;
    // Cleared before the event goes out, so a listener that leads back here does not end the focus
    // twice.
    mFocusing = false;
    // Answered here too (as every swap is): the camera goes back to the first player.
    if (raiseSwap) EngineEvent::Trigger(EngineEventType::CharacterSwap);
    if (mDisabledSwap) CharacterSwapManager::EnableSwap();
    mDisabledSwap = false;
    if (InputManager* input = mFrozenInput.Get()) input->InputDetectionActive(true);
    if (CharacterController* controller = mFrozenController.Get()) controller->enabled(true);
    mFrozenInput = {};
    mFrozenController = {};
}

void KitCamera::OnEngineEvent(const EngineEvent& e) {
    if (e.type == EngineEventType::FocusThenBack) {
        LevelManager* level = LevelManager::Instance();
        GameObject* target = level ? level->targetToFocus.Get() : nullptr;
        if (!target) target = e.originator;
        if (!target) return;
        // A new request during a focus shows the new target and holds again.
        if (mFocusRoutine.IsRunning()) StopCoroutine(mFocusRoutine);
        // The stopped routine never reached its EndFocus, so mFocusing is still set and the new
        // routine takes over the freeze and lifts it at its own end.
        mFocusRoutine = StartCoroutine(IEFocus(Ref<GameObject>(target)));
        return;
    }
    if (e.type != EngineEventType::CharacterSwap) return;
    LevelManager* level = LevelManager::Instance();
    // The level's first player takes precedence; the event's originator counts when no players are
    // listed.
    if (level && !level->Players.empty()) {
        SetTarget(level->Players.front());
    } else if (e.originator) {
        if (Character* c = e.originator->GetComponent<Character>()) SetTarget(c);
    }
}

void KitCamera::OnKitEvent(const CameraEvent& e) {
    switch (e.eventType) {
        // A null character clears the target, and outside a focus the next LateUpdate then picks
        // the first player.
        case CameraEventTypes::SetTargetCharacter: SetTarget(e.targetCharacter); break;
        case CameraEventTypes::StartFollowing: following = true; break;
        // Stops the movement alone; LateUpdate still applies the zoom.
        case CameraEventTypes::StopFollowing: following = false; break;
        case CameraEventTypes::ResetPriorities: RetargetFirstPlayer(); break;
    }
}

STICKDUO_COMPONENT(KitCamera) {
    type.Field(FIELD(offset))
        .Field(FIELD(smoothTime))
        .Field(FIELD(groundSmoothTime))
        .Field(FIELD(maxSpeed))
        .Field(FIELD(jumpHeadroom))
        .Field(FIELD(edgeMargin))
        .Field(FIELD(viewHeight))
        .Field(FIELD(minViewWidth))
        .Field(FIELD(zoomOutWithoutBounds))
        .Field(FIELD(followX))
        .Field(FIELD(followY))
        .Field(FIELD(clampToLevelBounds))
        .Field(FIELD(snapOnStart))
        .Field(FIELD(focusSmoothTime))
        .Field(FIELD(focusHoldSeconds))
        .Field(FIELD(pairPadding))
        .Field(FIELD(following))
        .Method("StartFollowing", &KitCamera::StartFollowing)
        .Method("StopFollowing", &KitCamera::StopFollowing);
}

}  // namespace Engine
