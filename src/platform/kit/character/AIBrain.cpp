/*
 * Finds the character the brain belongs to and, on reset, sets the walk input of its horizontal
 * movement ability to 0; without a character or that ability, the reset does nothing.
 */
#include "platform/kit/character/AIBrain.h"

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/kit/character/Character.h"
#include "platform/kit/character/CharacterHorizontalMovement.h"

namespace Engine {

Character* AIBrain::owner() const { return gameObject()->GetComponentInParent<Character>(); }

void AIBrain::ResetBrain() {
    if (Character* ch = owner())
        if (auto* walk = ch->FindAbility<CharacterHorizontalMovement>()) walk->SetHorizontalMove(0.0f);
}

STICKDUO_COMPONENT(AIBrain) { type.Field(FIELD(brainActive)); }

}  // namespace Engine
