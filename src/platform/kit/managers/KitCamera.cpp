#include "platform/kit/managers/KitCamera.h"

#include <algorithm>

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/kit/character/Character.h"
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
}

void KitCamera::Start() {
    if (!mTarget) RetargetFirstPlayer();
    if (snapOnStart) SnapToTarget();
}

void KitCamera::ApplyZoom() {
    Camera* cam = camera();
    if (!cam || mPinned) return;
    cam->orthographicSize = Camera::StageOrthographicSize(cam->aspect(), mStageWidth, mStageHeight) * mZoom;
}

float KitCamera::orthographicSize() const {
    Camera* cam = camera();
    if (!cam) return 0.0f;
    if (mPinned) return cam->orthographicSize;
    return Camera::StageOrthographicSize(cam->aspect(), mStageWidth, mStageHeight) * mZoom;
}

void KitCamera::orthographicSize(float size) {
    Camera* cam = camera();
    if (!cam || size <= 0.0f) return;
    if (mPinned) {
        cam->orthographicSize = size;
        return;
    }
    mZoom = size / Camera::StageOrthographicSize(cam->aspect(), mStageWidth, mStageHeight);
    ApplyZoom();
}

void KitCamera::zoom(float share) {
    if (share <= 0.0f) return;
    if (mPinned) {
        if (Camera* cam = camera()) cam->orthographicSize *= share / mZoom;
    }
    mZoom = share;
    ApplyZoom();
}

void KitCamera::SetTarget(Character* character) {
    mTarget = Ref<GameObject>(character ? character->gameObject() : nullptr);
    mVelocity = {};
}

void KitCamera::RetargetFirstPlayer() {
    LevelManager* level = LevelManager::Instance();
    if (!level || level->Players.empty()) return;
    SetTarget(level->Players.front());
}

Vector2 KitCamera::Goal() const {
    Vector3 p = transform().position();
    GameObject* t = mTarget.Get();
    if (!t) return p;
    Vector3 g = t->transform().position() + offset;
    return {followX ? g.x : p.x, followY ? g.y : p.y};
}

Vector2 KitCamera::Clamp(Vector2 p) const {
    LevelManager* level = LevelManager::Instance();
    Camera* cam = camera();
    if (!clampToLevelBounds || !level || !level->HasLevelBounds() || !cam) return p;
    const RectF& b = level->levelBounds;
    const float halfH = cam->orthographicSize;
    const float halfW = halfH * cam->aspect();
    auto axis = [](float v, float lo, float hi, float half) {
        if (hi - lo <= 2.0f * half) return (lo + hi) * 0.5f;
        return std::clamp(v, lo + half, hi - half);
    };
    return {axis(p.x, b.xMin, b.xMax, halfW), axis(p.y, b.yMin, b.yMax, halfH)};
}

void KitCamera::SnapToTarget() {
    ApplyZoom();
    Vector2 g = Clamp(Goal());
    Vector3 p = transform().position();
    transform().position({g.x, g.y, p.z});
    mVelocity = {};
}

void KitCamera::LateUpdate() {
    ApplyZoom();
    if (!mTarget) RetargetFirstPlayer();
    if (!following || !mTarget) return;
    const float dt = Time::deltaTime();
    Vector3 p = transform().position();
    Vector2 goal = Clamp(Goal());
    Vector2 next = goal;
    if (smoothTime > 0.0f) {
        next.x = FollowCamera::SmoothDamp(p.x, goal.x, mVelocity.x, smoothTime, maxSpeed, dt);
        next.y = FollowCamera::SmoothDamp(p.y, goal.y, mVelocity.y, smoothTime, maxSpeed, dt);
    }
    transform().position({next.x, next.y, p.z});
}

void KitCamera::OnEngineEvent(const EngineEvent& e) {
    if (e.type != EngineEventType::CharacterSwap) return;
    LevelManager* level = LevelManager::Instance();
    if (level && !level->Players.empty()) {
        SetTarget(level->Players.front());
    } else if (e.originator) {
        if (Character* c = e.originator->GetComponent<Character>()) SetTarget(c);
    }
}

void KitCamera::OnKitEvent(const CameraEvent& e) {
    switch (e.eventType) {
        case CameraEventTypes::SetTargetCharacter: SetTarget(e.targetCharacter); break;
        case CameraEventTypes::StartFollowing: following = true; break;
        case CameraEventTypes::StopFollowing: following = false; break;
        case CameraEventTypes::ResetPriorities: RetargetFirstPlayer(); break;
    }
}

STICKDUO_COMPONENT(KitCamera) {
    type.Field(FIELD(offset))
        .Field(FIELD(smoothTime))
        .Field(FIELD(maxSpeed))
        .Field(FIELD(followX))
        .Field(FIELD(followY))
        .Field(FIELD(clampToLevelBounds))
        .Field(FIELD(snapOnStart))
        .Field(FIELD(following))
        .Method("StartFollowing", &KitCamera::StartFollowing)
        .Method("StopFollowing", &KitCamera::StopFollowing);
}

}  // namespace Engine
