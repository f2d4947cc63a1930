#pragma once
// Base of what a character can do (walk, jump, swap, the game's own). It sits on the
// character's object; the Character calls its hooks every frame (see Character.h for the
// order), only while the ability is enabled and initialised.
//
// Hooks for subclasses (call the base when overriding Initialization):
// - Initialization: once, at the character's Start or the ability's, whichever comes
//   first (every Awake of the commit has run): finds the character and its controller.
// - HandleInput: read the character's input (nothing when it has none).
// - EarlyProcessAbility / ProcessAbility / LateProcessAbility: the frame's work.
// - InitializeAnimatorParameters / UpdateAnimator: register and write own parameters
//   (through the Character's static helpers, so absent parameters are skipped).
// - ResetAbility: back to rest (a swap, a respawn); OnDeath / OnRespawn: from Health.
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

namespace Engine {

class Character;
class CharacterController;
class FeedbackPlayer;
class InputManager;

class CharacterAbility : public Component {
public:
    // Data.
    Ref<FeedbackPlayer> abilityStartFeedbacks;  // may be empty
    Ref<FeedbackPlayer> abilityStopFeedbacks;   // may be empty
    bool abilityPermitted = true;               // false: the ability does nothing

    void Start() override;

    virtual void Initialization();
    virtual void EarlyProcessAbility() {}
    virtual void ProcessAbility() {}
    virtual void LateProcessAbility() {}
    virtual void HandleInput() {}
    virtual void InitializeAnimatorParameters() {}
    virtual void UpdateAnimator() {}
    virtual void ResetAbility() {}
    virtual void OnDeath() {}
    virtual void OnRespawn() {}

    bool abilityInitialized() const { return mInitialized; }
    // The character on this object or a parent (found on first use, so before
    // Initialization too), and its controller.
    Character* character() const;
    CharacterController* controller() const;
    // The character's bound input now (it changes on a swap), or nullptr.
    InputManager* inputManager() const;
    void PermitAbility(bool permitted) { abilityPermitted = permitted; }
    // Permitted and the character in the Normal condition.
    bool CanAct() const;

    void PlayAbilityStartFeedbacks();
    void StopStartFeedbacks();
    void PlayAbilityStopFeedbacks();

protected:
    // The indices of this ability's registered animator parameters.
    std::vector<int> mAnimatorParameters;

private:
    mutable Ref<Character> mCharacter;
    mutable Ref<CharacterController> mController;
    bool mInitialized = false;
};

}  // namespace Engine
