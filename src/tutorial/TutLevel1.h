#pragma once
// The level-1 tutorial: walk right to the blue door, swap, jump, walk right to the red
// door, one control at a time, each pointed at by the hand and waited for under the
// lock overlay. Left and camera are never shown in level 1.
//
// Script (game time; every wait-until is tested once a frame):
//  1. Hide all and the hand; lock; caption kCaptionBlueDoor; show btnRight and point at
//     it; wait for it.
//  2. Unlock; clear the caption; wait until openedGates[0] (the hand and btnRight stay).
//  3. 0.08 s; hide btnRight and the hand; 0.25 s.
//  4. Lock; show btnSwap and point at it; wait for it: at the press unlock and hide
//     btnSwap and the hand.
//  5. 0.8 s.
//  6. Lock; show btnJump and point at it; wait for it: at the press unlock and hide
//     btnJump and the hand.
//  7. 1.25 s.
//  8. Lock; caption kCaptionRedDoor (kept until the level ends); show btnRight and point
//     at it; wait for it.
//  9. Unlock; wait until openedGates[1].
// 10. 0.08 s; hide btnRight and the hand. Done.
#include "platform/engine/Object.h"
#include "tutorial/TutLevelBase.h"

namespace Engine {
class Text;
}

class TutLevel1 : public TutLevelBase {
public:
    // Level data (with TutLevelBase's): the caption label.
    Engine::Ref<Engine::Text> txtInfo;

    static constexpr const char* kCaptionBlueDoor =
        "Collect <color=#00DFFBFF>Blue Key</color> to unlock <color=#00DEFBFF>Blue Door</color>";
    static constexpr const char* kCaptionRedDoor = "Go to the <color=#E52727FF>Red Door</color> to unlock it";

    // Seconds of the script's pauses.
    static constexpr float kAfterDoor = 0.08f;
    static constexpr float kBeforeSwap = 0.25f;
    static constexpr float kBeforeJump = 0.8f;
    static constexpr float kBeforeLastWalk = 1.25f;

protected:
    Engine::Routine Script() override;

private:
    void Caption(const char* text);
};
