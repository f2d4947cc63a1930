/*
 * Drives the wave and win poses through the character's movement state and mirrors that state to
 * the animator. OpenedGate and ClosedGate set InGate and change the state at once; HandleInput
 * then asks for the wave again while InGate holds. UpdateAnimator turns whatever state results
 * into parameters.
 */
#include "level/StickmanWaveHand.h"

#include <exception>

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/RandomSource.h"
#include "platform/engine/SceneLoader.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Transform.h"
#include "platform/engine/World.h"
#include "platform/kit/character/Character.h"
#include "platform/kit/character/CharacterBindings.h"
#include "platform/kit/feedback/FeedbackPlayer.h"

using Engine::AnimatorParameterType;
using Engine::Character;
using Engine::MovementState;

namespace {
constexpr const char* kWaveHandParameter = "WaveHand";
constexpr const char* kWinParameter = "Win";
constexpr const char* kWinIndexParameter = "WinIndex";
}  // namespace

void StickmanWaveHand::HandleInput() {
    // Asking again on each call brings the wave back if another state replaced it while the exit
    // is open.
    if (InGate) WaveHand();
}

void StickmanWaveHand::WaveHand() {
    Character* ch = character();
    // InGate can still be true after Win, so without this test the next HandleInput would replace
    // the win pose with the wave.
    if (!ch || ch->movementState.CurrentState == MovementState::Win) return;
    ch->movementState.ChangeState(MovementState::WaveHand);
}

void StickmanWaveHand::OpenedGate() {
    InGate = true;
    PlayAbilityStartFeedbacks();
    if (Character* ch = character()) ch->movementState.ChangeState(MovementState::WaveHand);
    Spawn(entryEffect, transform().position());
}

void StickmanWaveHand::ClosedGate() {
    // Cleared along with the change to Idle below; left true, the next HandleInput would start the
    // wave again.
    InGate = false;
    StopStartFeedbacks();
    PlayAbilityStopFeedbacks();
    if (Character* ch = character()) ch->movementState.ChangeState(MovementState::Idle);
    Spawn(exitEffect, transform().position());
}

void StickmanWaveHand::Win() {
    if (Engine::FeedbackPlayer* f = winFeedback.Get()) f->PlayFeedbacks(transform().position());
    // The upper bound is exclusive, so six poses give 0 to 5. The draw comes before the state
    // change, so the animator gets this win's index together with "Win" true.
    winIndex = Engine::Random::Range(0, kWinPoses);
    if (Character* ch = character()) ch->movementState.ChangeState(MovementState::Win);
}

// Ends the repeated wave requests; the movement state itself is not changed here.
void StickmanWaveHand::OnDeath() { InGate = false; }

// Writes only the animator's flag. InGate and the movement state stay as they are, so the next
// UpdateAnimator sets the flag from the state again.
void StickmanWaveHand::ResetAbility() {
    Character* ch = character();
    Character::UpdateAnimatorBool(ch ? ch->animator() : nullptr, kWaveHandParameter, false, mAnimatorParameters);
}

void StickmanWaveHand::InitializeAnimatorParameters() {
    // Emptied first, so that a repeated call builds the list anew instead of adding to it.
    mAnimatorParameters.clear();
    Character* ch = character();
    Engine::Animator* a = ch ? ch->animator() : nullptr;
    Character::RegisterAnimatorParameter(a, kWaveHandParameter, AnimatorParameterType::Bool, mAnimatorParameters);
    Character::RegisterAnimatorParameter(a, kWinParameter, AnimatorParameterType::Bool, mAnimatorParameters);
    Character::RegisterAnimatorParameter(a, kWinIndexParameter, AnimatorParameterType::Int, mAnimatorParameters);
}

void StickmanWaveHand::UpdateAnimator() {
    Character* ch = character();
    if (!ch) return;
    Engine::Animator* a = ch->animator();
    // Both bools below come from this one reading, so at most one of them is true.
    MovementState s = ch->movementState.CurrentState;
    Character::UpdateAnimatorBool(a, kWaveHandParameter, s == MovementState::WaveHand, mAnimatorParameters);
    Character::UpdateAnimatorBool(a, kWinParameter, s == MovementState::Win, mAnimatorParameters);
    Character::UpdateAnimatorInteger(a, kWinIndexParameter, winIndex, mAnimatorParameters);
}

// Callers spawn last, after the state change: an effect that cannot be made is logged and dropped,
// and the gate's change stands.
void StickmanWaveHand::Spawn(const std::string& prefab, Engine::Vector3 position) {
    if (prefab.empty()) return;
    const Engine::SceneLoader* loader = Engine::SceneManager::Loader();
    if (!loader) {
        Engine::Log::Error("StickmanWaveHand: no scene loader to make the effect \"" + prefab + "\"");
        return;
    }
    try {
        Engine::GameObject* go = loader->InstantiatePrefab(*gameObject()->world(), prefab);
        go->transform().position(position);
        // Replaces whatever rotation the prefab was saved with.
        go->transform().rotation(0.0f);
    } catch (const std::exception& e) {
        Engine::Log::Error("StickmanWaveHand: the effect \"" + prefab + "\" cannot be made: " + e.what());
    }
}

STICKDUO_COMPONENT(StickmanWaveHand) {
    Engine::BindAbilityFields(type)
        .Field(FIELD(entryEffect))
        .Field(FIELD(exitEffect))
        .Field(FIELD(winFeedback))
        .Method("OpenedGate", &StickmanWaveHand::OpenedGate)
        .Method("ClosedGate", &StickmanWaveHand::ClosedGate)
        .Method("Win", &StickmanWaveHand::Win);
}
