/*
 * Switches one character between player and AI control by changing its type, player id, input
 * binding, depth and brain together. Initialization saves the original player id, which
 * ResetCharacterSwap writes back. characterType is the only record of who is in control, so
 * Current and the depth shift both depend on it.
 */
#include "platform/kit/character/CharacterSwap.h"

#include "platform/engine/Transform.h"
#include "platform/kit/character/AIBrain.h"
#include "platform/kit/character/Character.h"
#include "platform/kit/character/CharacterBindings.h"
#include "platform/kit/character/CharacterHorizontalMovement.h"
#include "platform/kit/character/InputManager.h"

namespace Engine {
namespace {

void MoveInDepth(Character& ch, float dz) {
    Vector3 p = ch.transform().position();
    ch.transform().position({p.x, p.y, p.z + dz});
}

CharacterType GetCharacterTypeOf(const Character* ch) { return ch ? ch->characterType : CharacterType::AI; }

}  // namespace

void CharacterSwap::Initialization() {
    CharacterAbility::Initialization();
    if (Character* ch = character()) mSavedPlayerID = ch->playerID;
}

bool CharacterSwap::Current() const {
    Character* ch = character();
    return ch && ch->characterType == CharacterType::Player;
}

CharacterType CharacterSwap::GetCharacterType() const { return GetCharacterTypeOf(character()); }

void CharacterSwap::SwapToThisCharacter() {
    if (!abilityInitialized()) Initialization();  // the saved id is taken before any swap
    Character* ch = character();
    if (!ch) return;
    PlayAbilityStartFeedbacks();
    // The shift is relative and not guarded by Current, so a character already in control must be
    // reset before this is called again.
    MoveInDepth(*ch, -inControlDepthOffset);
    ch->SetPlayerID(PlayerID);
    ch->characterType = CharacterType::Player;
    ch->SetInputManager(InputManager::ForPlayer(PlayerID));
    if (AIBrain* brain = ch->brain()) brain->brainActive = false;
}

void CharacterSwap::ResetCharacterSwap() {
    // Without this, a reset that comes first would write a still empty mSavedPlayerID into the
    // character.
    if (!abilityInitialized()) Initialization();
    Character* ch = character();
    if (!ch) return;
    PlayAbilityStopFeedbacks();
    // Must come before the type becomes AI, since Current reads it; a character not in control
    // keeps its depth however often it is reset.
    if (Current()) MoveInDepth(*ch, inControlDepthOffset);
    ch->characterType = CharacterType::AI;
    ch->SetPlayerID(mSavedPlayerID);
    ch->SetInputManager(nullptr);
    // The walk keeps its last value until something changes it, so the character would go on
    // walking after losing its input.
    if (auto* walk = ch->FindAbility<CharacterHorizontalMovement>()) walk->SetHorizontalMove(0.0f);
    if (AIBrain* brain = ch->brain()) {
        brain->brainActive = true;
        brain->ResetBrain();
    }
}

STICKDUO_COMPONENT(CharacterSwap) { BindSwapFields(type); }

}  // namespace Engine
