/*
 * Moves one character between player control and AI control by changing its depth, type, player
 * id, input and brain together. The two methods mirror each other, and both do nothing without a
 * character.
 */
#include "level/StickmanSwap.h"

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Transform.h"
#include "platform/kit/character/AIBrain.h"
#include "platform/kit/character/Character.h"
#include "platform/kit/character/CharacterHorizontalMovement.h"
#include "platform/kit/character/InputManager.h"

namespace {

void MoveInDepth(Engine::Character& ch, float dz) {
    Engine::Vector3 p = ch.transform().position();
    ch.transform().position({p.x, p.y, p.z + dz});
}

}  // namespace

void StickmanSwap::SwapToThisCharacter() {
    Engine::Character* ch = character();
    if (!ch) return;
    PlayAbilityStartFeedbacks();
    // A stickman at z 0 goes to -0.1 here and returns to 0 on reset.
    MoveInDepth(*ch, -kInControlDepth);
    ch->SetPlayerID(PlayerID);
    ch->characterType = Engine::CharacterType::Player;
    ch->SetInputManager(Engine::InputManager::ForPlayer(PlayerID));
    if (Engine::AIBrain* brain = ch->brain()) brain->brainActive = false;
}

void StickmanSwap::ResetCharacterSwap() {
    Engine::Character* ch = character();
    if (!ch) return;
    PlayAbilityStopFeedbacks();
    // Asked before the type changes below. The test lets a reset of every stickman move back only
    // one that had been brought forward.
    if (Current()) MoveInDepth(*ch, kInControlDepth);
    // Fetched before the link is cleared below, as ResetInput needs it at the end.
    Engine::InputManager* input = ch->linkedInputManager();
    ch->characterType = Engine::CharacterType::AI;
    ch->SetPlayerID(mSavedPlayerID);
    ch->SetInputManager(nullptr);
    if (auto* walk = ch->FindAbility<Engine::CharacterHorizontalMovement>()) walk->SetHorizontalMove(0.0f);
    if (input) input->ResetInput();
    if (Engine::AIBrain* brain = ch->brain()) {
        brain->brainActive = true;
        brain->ResetBrain();
    }
}

STICKDUO_COMPONENT(StickmanSwap, "CharacterSwap") {}
