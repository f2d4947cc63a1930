#pragma once
// The level-2 tutorial: the camera button first, then swapping once a stickman is
// through its door.
//
// Script (game time; every wait-until is tested once a frame):
//  1. Hide all and the hand; lock; point at btnCamera; show btnCamera and txtCamera;
//     wait for it: at the press unlock, hide the hand and txtCamera, show left, right,
//     swap and jump.
//  2. Wait until openedGates[0] or openedGates[1] (swap is usable meanwhile, but not
//     pointed at).
//  3. Hide all; 0.25 s.
//  4. Lock; point at btnSwap; show btnSwap and txtSwap; listen for it and end: at the
//     press (whenever it comes) unlock, hide the hand and txtSwap, and show left, right,
//     jump and camera.
#include "platform/engine/Object.h"
#include "tutorial/TutLevelBase.h"

class TutLevel2 : public TutLevelBase {
public:
    // Level data (with TutLevelBase's): the captions of the camera and swap steps.
    Engine::Ref<Engine::GameObject> txtCamera;
    Engine::Ref<Engine::GameObject> txtSwap;

    static constexpr float kBeforeSwap = 0.25f;  // seconds

protected:
    Engine::Routine Script() override;
};
