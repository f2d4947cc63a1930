#pragma once
// Handing control of a level's stickmen back and forth. The one in control is a Player
// drawn in front of the other (0.1 z units nearer the camera); the other is an AI. The
// swap manager calls both steps on a swap, and the level controller calls
// ResetCharacterSwap on every stickman when the level is won. The character's type
// (Player or AI) is the kit's GetCharacterType(). The depth step is fixed at 0.1 (the
// kit's inControlDepthOffset is not read), so swaps always pair up to no net move.
#include "platform/kit/character/CharacterSwap.h"

class StickmanSwap : public Engine::CharacterSwap {
public:
    // z units a stickman in control is moved toward the camera.
    static constexpr float kInControlDepth = 0.1f;

    // Start feedbacks; z - 0.1; the character takes PlayerID and becomes a Player bound
    // to that player's input; its AI brain (if any) is switched off.
    void SwapToThisCharacter() override;
    // Stop feedbacks; z + 0.1 when it is the one in control; it becomes an AI with the
    // player id it had before any swap and is unbound from input; its walk input goes
    // to 0 and the input it was bound to is reset (touch presses released, this frame's
    // edges dropped), so nothing held carries over to the next stickman; its AI brain
    // (if any) is switched on.
    void ResetCharacterSwap() override;
};
