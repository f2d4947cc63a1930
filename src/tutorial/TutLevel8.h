#pragma once
// The level-8 tutorial: nothing until a switch has sent a moving platform to its end,
// then the swap lesson.
//
// Script (game time; every wait-until is tested once a frame):
//  1. Wait until StickmanManager.movingPlatformPressed (a platform reached its end).
//  2. Hide all; 1.52 s.
//  3. Lock; point at btnSwap; show btnSwap and txtSwap; listen for it and end: at the
//     press (whenever it comes) unlock, hide the hand and txtSwap, and show left, right,
//     jump and camera.
#include "platform/engine/Object.h"
#include "tutorial/TutLevelBase.h"

class TutLevel8 : public TutLevelBase {
public:
    // Level data (with TutLevelBase's): the caption of the swap step.
    Engine::Ref<Engine::GameObject> txtSwap;

    static constexpr float kBeforeSwap = 1.52f;  // seconds

protected:
    Engine::Routine Script() override;
};
