#pragma once
// A character's hit points and its death. Kill is what hazards call: the condition
// becomes Dead, the "Death" animator trigger fires, the character stops (with
// disableControllerOnDeath: no gravity, no collisions, collider off, so it stays where
// it died), deathFeedbacks play, every ability's OnDeath runs, then onDeath and the
// onKillVibrate hook (the game's vibration setting puts it in place for its world).
#include <functional>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/WorldHook.h"

namespace Engine {

class Character;
class FeedbackPlayer;

class Health : public Component {
public:
    // Data.
    int maximumHealth = 1;
    int initialHealth = 1;
    bool invulnerable = false;          // Damage does nothing (Kill still kills)
    Ref<FeedbackPlayer> deathFeedbacks; // may be empty
    bool disableControllerOnDeath = true;

    // State.
    int currentHealth = 1;
    std::vector<std::function<void()>> onDeath, onRevive;
    static inline WorldHook<void()> onKillVibrate;

    void Awake() override;

    // Takes `amount` points (not while invulnerable or dead); at 0 the character dies.
    void Damage(int amount);
    // Dies now, whatever the health (nothing when already dead).
    void Kill();
    // Back from the dead: condition Normal, controller, collider and gravity back, every
    // ability's OnRespawn, then onRevive. A health of 0 becomes initialHealth; any other
    // is kept (ResetHealthToMaxHealth fills it).
    void Revive();
    void ResetHealthToMaxHealth() { currentHealth = maximumHealth; }
    bool isDead() const { return mDead; }

    Character* character() const;

private:
    bool mDead = false;
};

}  // namespace Engine
