#pragma once
// Taking control of a character and handing it back, for levels with several
// characters of one player. The CharacterSwapManager calls these; the game replaces
// both steps (its stickman also moves in depth).
#include <string>

#include "platform/engine/Object.h"
#include "platform/kit/character/CharacterAbility.h"
#include "platform/kit/character/CharacterTypes.h"

namespace Engine {

class CharacterSwap : public CharacterAbility {
public:
    // Data.
    int Order = 0;                    // place in the swap order (and the game's per-character arrays)
    std::string PlayerID = "Player1"; // the player id taken while in control
    Ref<GameObject> playerFlag;       // marks the character that starts in control (level data)
    float inControlDepthOffset = 0.1f; // z units toward the camera while in control (drawn in front)

    void Initialization() override;

    // Kit step: start feedbacks; the character moves inControlDepthOffset toward the
    // camera and becomes a Player with PlayerID, bound to that player's input; its brain
    // is switched off.
    virtual void SwapToThisCharacter();
    // Kit step: stop feedbacks; when in control, the character moves back in depth; it
    // becomes AI with its own saved player id, unbound from input, its walk input at 0
    // (it slows down as it would when released); its brain is switched on.
    virtual void ResetCharacterSwap();

    // The character is the one in control (a Player bound to input).
    bool Current() const;
    CharacterType GetCharacterType() const;
    // The player id the character had before any swap.
    const std::string& savedPlayerID() const { return mSavedPlayerID; }

protected:
    std::string mSavedPlayerID;
};

}  // namespace Engine
