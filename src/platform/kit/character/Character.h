#pragma once
// The kit's character: ties a CharacterController, its abilities, its health, its input
// and its animator together, and holds its movement and condition states.
//
// Every frame (Update) it runs its abilities that are enabled and initialised, in the
// order they sit on the object: for each, HandleInput then EarlyProcessAbility; then
// every ProcessAbility; then every LateProcessAbility. It then refreshes
// animatorRandomNumber and, with useDefaultAnimatorHandling and an animator,
// calls UpdateAnimators. Airborne bookkeeping (Falling, landing back to Idle) runs
// before the abilities.
//
// A Player character reads the InputManager of its playerID (bound at Start, or by
// SetInputManager); an AI character has no input and stands still unless its brain or
// a script moves it. At Start the brain is switched on for an AI character and off for
// a Player (a swap switches it after that).
//
// Subclasses (the game's stickman) override RespawnAt, InitializeAnimatorParameters and
// UpdateAnimators; bases find it through GetComponent<Character>().
#include <string>
#include <vector>

#include "platform/anim/AnimatorParameterType.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/kit/character/CharacterTypes.h"
#include "platform/kit/character/StateMachine.h"

namespace Engine {

class AIBrain;
class Animator;
class CharacterAbility;
class CharacterController;
class Health;
class InputManager;
class Transform;

class Character : public Component {
public:
    // Data.
    CharacterType characterType = CharacterType::Player;
    std::string playerID = "Player1";
    FacingDirection initialFacingDirection = FacingDirection::Right;
    Ref<GameObject> characterModel;     // the drawn child; its x scale is mirrored when facing left
    Ref<Animator> characterAnimator;    // may be empty
    bool useDefaultAnimatorHandling = true;
    Ref<AIBrain> characterBrain;        // may be empty

    // State.
    StateMachine<MovementState> movementState;
    StateMachine<CharacterCondition> conditionState;

    Character();
    ~Character() override;

    void Awake() override;
    void Start() override;
    void Update() override;

    bool isFacingRight() const { return mFacingRight; }
    CharacterController* controller() const { return mController.Get(); }
    Health* health() const;
    AIBrain* brain() const { return characterBrain.Get(); }
    Animator* animator() const;
    // The bound input, or nullptr (AI characters, or unbound). A Player not bound by
    // SetInputManager takes its playerID's manager as soon as there is one.
    InputManager* linkedInputManager() const;
    // Binds the character to `input`; nullptr unbinds it.
    void SetInputManager(InputManager* input);
    void SetPlayerID(std::string id) { playerID = std::move(id); }

    void Face(FacingDirection direction);
    void Flip();
    // Frozen: no movement, no gravity, abilities idle; UnFreeze restores the condition
    // the character had and its gravity.
    void Freeze();
    void UnFreeze();
    // Stops processing and movement: this component and the controller are disabled.
    void Disable();
    // Undoes Disable: the character and its controller run again where they are.
    void Enable();

    // Brings the character back at `spawnPoint` facing `direction`: unfrozen, Normal,
    // collider and collisions on, carried by nothing, health full and revived.
    virtual void RespawnAt(Transform* spawnPoint, FacingDirection direction);
    // Registers the kit's animator parameters that the animator has (see the .cpp for the
    // list) and lets every ability register its own.
    virtual void InitializeAnimatorParameters();
    // Writes the registered parameters, then every ability's.
    virtual void UpdateAnimators();

    // The abilities on this object, in component order (collected at Awake; call
    // CacheAbilities after adding one later).
    const std::vector<CharacterAbility*>& abilities() const { return mAbilities; }
    void CacheAbilities();
    template <class T>
    T* FindAbility() const {
        for (CharacterAbility* a : mAbilities)
            if (auto* t = dynamic_cast<T*>(a)) return t;
        return nullptr;
    }

    // Uniform in [0, 1], drawn every frame just before UpdateAnimators.
    float animatorRandomNumber() const { return mAnimatorRandom; }

    // Animator helpers: a parameter is written only when it was registered, and it is
    // registered only when the animator has it (so one controller serves characters
    // whose animators differ). `present` holds the registered parameter indices.
    static void RegisterAnimatorParameter(Animator* animator, std::string name, AnimatorParameterType type,
                                          std::vector<int>& present);
    static void UpdateAnimatorBool(Animator* animator, std::string name, bool value, const std::vector<int>& present);
    static void UpdateAnimatorBool(Animator* animator, int index, bool value, const std::vector<int>& present);
    static void UpdateAnimatorFloat(Animator* animator, std::string name, float value, const std::vector<int>& present);
    static void UpdateAnimatorFloat(Animator* animator, int index, float value, const std::vector<int>& present);
    static void UpdateAnimatorInteger(Animator* animator, std::string name, int value, const std::vector<int>& present);
    static void UpdateAnimatorInteger(Animator* animator, int index, int value, const std::vector<int>& present);
    static void UpdateAnimatorTrigger(Animator* animator, std::string name, const std::vector<int>& present);
    // The animator's index of `name`, or -1 (also without an animator).
    static int AnimatorParameterIndex(Animator* animator, const std::string& name);

protected:
    // The kit's parameters registered by InitializeAnimatorParameters.
    std::vector<int> mAnimatorParameters;
    // Falling when airborne and going down; back to Idle on landing.
    void UpdateAirborneState();
    void ProcessAbilities();

private:
    void ApplyFacing();

    Ref<CharacterController> mController;
    std::vector<CharacterAbility*> mAbilities;
    std::vector<Ref<CharacterAbility>> mAbilityRefs;  // notice abilities destroyed since
    mutable Ref<Health> mHealth;
    mutable Ref<InputManager> mInput;
    bool mInputChosen = false;  // SetInputManager was called: no automatic binding
    bool mFacingRight = true;
    bool mAnimatorReady = false;
    float mAnimatorRandom = 0.0f;
    CharacterCondition mConditionBeforeFreeze = CharacterCondition::Normal;
    bool mGravityBeforeFreeze = true;
};

}  // namespace Engine
