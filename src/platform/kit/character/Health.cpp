/*
 * Tracks hit points and moves a character into and out of the dead state. Damage leads to Kill at
 * zero, and Revive undoes what Kill did to the condition, controller and collider. mDead guards
 * the way in, while listeners come last in both directions, after the character and its abilities
 * have changed.
 */
#include "platform/kit/character/Health.h"

#include "platform/anim/AnimatorParameterType.h"
#include "platform/engine/GameObject.h"
#include "platform/kit/character/Character.h"
#include "platform/kit/character/CharacterAbility.h"
#include "platform/kit/character/CharacterBindings.h"
#include "platform/kit/character/CharacterController.h"
#include "platform/kit/feedback/FeedbackPlayer.h"
#include "platform/physics/BoxCollider2D.h"

namespace Engine {

void Health::Awake() { currentHealth = initialHealth; }

Character* Health::character() const { return gameObject()->GetComponentInParent<Character>(); }

void Health::Damage(int amount) {
    // A negative amount is ignored too, so Damage cannot heal.
    if (invulnerable || mDead || amount <= 0) return;
    currentHealth -= amount;
    if (currentHealth <= 0) Kill();
}

void Health::Kill() {
    if (mDead) return;
    // Set before anything else runs, so a callback below that calls Damage or Kill again returns
    // at once.
    mDead = true;
    currentHealth = 0;
    if (Character* ch = character()) {
        ch->conditionState.ChangeState(CharacterCondition::Dead);
        // The trigger is registered at the moment of death into this local list, which the update
        // call then uses, so Health keeps no parameter list of its own.
        std::vector<int> present;
        Character::RegisterAnimatorParameter(ch->animator(), "Death", AnimatorParameterType::Trigger, present);
        Character::UpdateAnimatorTrigger(ch->animator(), "Death", present);
        if (CharacterController* c = ch->controller()) {
            c->SetForce({});
            if (disableControllerOnDeath) {
                c->CollisionsOff();
                c->GravityActive(false);
                if (BoxCollider2D* box = c->boxCollider()) box->enabled(false);
            }
        }
        for (CharacterAbility* a : ch->abilities()) a->OnDeath();
    }
    if (FeedbackPlayer* f = deathFeedbacks.Get()) f->PlayFeedbacks(transform().position());
    if (onKillVibrate) onKillVibrate();
    for (size_t i = 0; i < onDeath.size(); ++i)
        if (onDeath[i]) onDeath[i]();
}

void Health::Revive() {
    bool wasDead = mDead;
    mDead = false;
    // Kill leaves 0, so initialHealth 3 gives 3, and initialHealth 0 with maximumHealth 5 gives 5.
    // A living character with 2 points keeps 2.
    if (currentHealth <= 0) currentHealth = initialHealth > 0 ? initialHealth : maximumHealth;
    if (Character* ch = character()) {
        // A living character keeps its condition, for example Frozen, but the controller, collider
        // and OnRespawn steps below still run for it.
        if (wasDead) ch->conditionState.ChangeState(CharacterCondition::Normal);
        if (CharacterController* c = ch->controller()) {
            c->enabled(true);
            if (BoxCollider2D* box = c->boxCollider()) box->enabled(true);
            c->CollisionsOn();
            c->GravityActive(true);
        }
        for (CharacterAbility* a : ch->abilities()) a->OnRespawn();
    }
    for (size_t i = 0; i < onRevive.size(); ++i)
        if (onRevive[i]) onRevive[i]();
}

STICKDUO_COMPONENT(Health) { BindHealthFields(type); }

}  // namespace Engine
