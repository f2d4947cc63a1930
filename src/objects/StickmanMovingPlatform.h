#pragma once
// The game's path-following platform, door or lift: the kit's MovingPlatform with what
// switches, levers and light receivers rely on.
//
// MoveTowardsEnd (a switch pressed):
//   1. heads for the end (the kit's step: direction, end-reached flag, next point);
//   2. authorises movement after `delay` seconds of game time the first time it is
//      sent there, on the next frame afterwards; it never withdraws an authorisation,
//      so a platform already authorised (sent toward its start before) turns at once;
//   3. the first time only, when the platform is out of the camera's view
//      (FarToCamera), asks the camera to show it: the LevelManager's targetToFocus is
//      set to this object and FocusThenBack is raised (KitCamera flies there and back).
// MoveTowardsStart (the switch released): heads back and is authorised at once, with no
// delay and no camera.
// Each arrival at the end: the kit's end-reached step, then SwtichPressed is raised (the
// level controller records it: movingPlatformPressed) and endReachedFeedback plays here.
//
// Authorisation only matters with scriptActivated (set it for every platform a switch
// drives; the others travel on their own). Nothing is saved: a restart reloads the scene.
#include "platform/engine/EngineEvent.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"
#include "platform/kit/bases/MovingPlatform.h"

namespace Engine {
class FeedbackPlayer;
}

class StickmanMovingPlatform : public Engine::MovingPlatform {
public:
    // Level data.
    float delay = 0.5f;                                // seconds before the first trip toward the end
    Engine::Ref<Engine::FeedbackPlayer> endReachedFeedback;  // may be empty

    // State.
    bool didFocus = false;  // sent toward its end at least once

    void MoveTowardsEnd() override;
    void MoveTowardsStart() override;

    // The platform is farther from the main camera (x and y) than the camera's
    // orthographic size; false without a camera.
    bool FarToCamera() const;

protected:
    void EndReached() override;

private:
    // Authorises movement after `seconds` (0: the next frame).
    Engine::Routine IEAuthorize(float seconds);

    Engine::EngineEvent _focusevent{Engine::EngineEventType::FocusThenBack};
    Engine::EngineEvent _switchevent{Engine::EngineEventType::SwtichPressed};
};
