/*
 * Adds a delayed authorisation, a one-time camera request and arrival feedback to the kit's path
 * mover. didFocus links the first two: it picks the delay and blocks a second camera request.
 */
#include "objects/StickmanMovingPlatform.h"

#include <cmath>

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/kit/feedback/FeedbackPlayer.h"
#include "platform/kit/managers/LevelManager.h"
#include "platform/render/Camera.h"

void StickmanMovingPlatform::MoveTowardsEnd() {
    MovingPlatform::MoveTowardsEnd();
    // Each request waits on its own: a second one during the first delay authorises on
    // the next frame, and the first one's later write changes nothing.
    StartCoroutine(IEAuthorize(didFocus ? 0.0f : delay));
    // didFocus has to be read here and for the delay above before it is set below. It is set even
    // when the platform was near, so a later trip never asks for the camera.
    if (!didFocus && FarToCamera()) {
        // The target is stored before the event goes out, so a listener that handles it at once
        // finds the right object.
        if (Engine::LevelManager* level = Engine::LevelManager::Instance()) level->targetToFocus = gameObject();
        _focusevent.originator = gameObject();
        Engine::EngineEvent::Trigger(_focusevent);
    }
    didFocus = true;
}

void StickmanMovingPlatform::MoveTowardsStart() {
    MovingPlatform::MoveTowardsStart();
    AuthorizeMovement();
}

Engine::Routine StickmanMovingPlatform::IEAuthorize(float seconds) {
    if (seconds > 0.0f) co_await Engine::WaitForSeconds(seconds);
    else co_await Engine::NextFrame();
    AuthorizeMovement();
}

bool StickmanMovingPlatform::FarToCamera() const {
    const Engine::Camera* cam = Engine::Camera::main();
    if (!cam) return false;
    const Engine::Vector3 a = transform().position(), b = cam->transform().position();
    // Depth is ignored. With an orthographic size of 5, a platform 3 across and 4 up is exactly 5
    // away and doesn't count as far.
    return std::hypot(a.x - b.x, a.y - b.y) > cam->orthographicSize;
}

void StickmanMovingPlatform::EndReached() {
    MovingPlatform::EndReached();
    _switchevent.originator = gameObject();
    Engine::EngineEvent::Trigger(_switchevent);
    if (Engine::FeedbackPlayer* feedback = endReachedFeedback.Get()) feedback->PlayFeedbacks(transform().position());
}

STICKDUO_COMPONENT(StickmanMovingPlatform, "MovingPlatform") {
    type.Field(FIELD(delay)).Field(FIELD(endReachedFeedback));
}
