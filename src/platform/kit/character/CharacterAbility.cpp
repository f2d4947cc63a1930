/*
 * Finds the character and controller an ability works for, and gives subclasses a common gate and
 * feedback calls. Lookups go up through the parents and are cached; the accessors repeat a search
 * that found nothing, which lets them work before Initialization.
 */
#include "platform/kit/character/CharacterAbility.h"

#include "platform/engine/GameObject.h"
#include "platform/kit/character/Character.h"
#include "platform/kit/character/CharacterController.h"
#include "platform/kit/feedback/FeedbackPlayer.h"

namespace Engine {

void CharacterAbility::Start() {
    // Skipped when Initialization has already found a character, so a subclass's setup does not
    // run a second time here.
    if (!mInitialized) Initialization();
}

void CharacterAbility::Initialization() {
    mCharacter = Ref<Character>(gameObject()->GetComponentInParent<Character>());
    mController = Ref<CharacterController>(gameObject()->GetComponentInParent<CharacterController>());
    // Only the character counts: without one Start tries again, while a missing controller still
    // leaves the ability initialised.
    mInitialized = static_cast<bool>(mCharacter);
}

Character* CharacterAbility::character() const {
    if (!mCharacter && gameObject()) mCharacter = Ref<Character>(gameObject()->GetComponentInParent<Character>());
    return mCharacter.Get();
}

CharacterController* CharacterAbility::controller() const {
    if (!mController && gameObject())
        mController = Ref<CharacterController>(gameObject()->GetComponentInParent<CharacterController>());
    return mController.Get();
}

InputManager* CharacterAbility::inputManager() const {
    Character* ch = character();
    return ch ? ch->linkedInputManager() : nullptr;
}

bool CharacterAbility::CanAct() const {
    Character* ch = character();
    // A Frozen or Stunned character refuses even a permitted ability, and so does having no
    // character.
    return abilityPermitted && ch && ch->conditionState.CurrentState == CharacterCondition::Normal;
}

void CharacterAbility::PlayAbilityStartFeedbacks() {
    if (FeedbackPlayer* f = abilityStartFeedbacks.Get()) f->PlayFeedbacks(transform().position());
}

void CharacterAbility::StopStartFeedbacks() {
    if (FeedbackPlayer* f = abilityStartFeedbacks.Get()) f->StopFeedbacks();
}

void CharacterAbility::PlayAbilityStopFeedbacks() {
    if (FeedbackPlayer* f = abilityStopFeedbacks.Get()) f->PlayFeedbacks(transform().position());
}

}  // namespace Engine
