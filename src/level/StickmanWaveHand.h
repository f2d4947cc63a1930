#pragma once
// The stickman's gate and win poses. A stickman standing in its open exit waves (the
// exit calls OpenedGate and ClosedGate); when the level is won the level controller
// calls Win, which takes over from the wave: the wave's per-frame step never replaces
// the Win state.
//
// Animator parameters (each only when the animator has it): "WaveHand" bool (the
// movement state is WaveHand), "Win" bool (the movement state is Win), "WinIndex" int
// (which of the six win poses, 0..5).
#include <string>

#include "platform/engine/Object.h"
#include "platform/engine/Vector3.h"
#include "platform/kit/character/CharacterAbility.h"

namespace Engine {
class FeedbackPlayer;
}

class StickmanWaveHand : public Engine::CharacterAbility {
public:
    // Data.
    std::string entryEffect;                          // prefab spawned when the exit opens; "" for none
    std::string exitEffect;                           // prefab spawned when it closes; "" for none
    Engine::Ref<Engine::FeedbackPlayer> winFeedback;  // may be empty
    // State.
    bool InGate = false;  // standing in its open exit
    int winIndex = 0;     // drawn at every win, 0..5

    static constexpr int kWinPoses = 6;

    // Every frame: while InGate, WaveHand().
    void HandleInput() override;
    // The movement state becomes WaveHand, unless it is Win.
    void WaveHand();
    // InGate; start feedbacks; movement state WaveHand; the entry effect at the
    // character's position.
    void OpenedGate();
    // Not InGate; the start feedbacks stop and the stop feedbacks play; movement state
    // Idle; the exit effect at the character's position.
    void ClosedGate();
    // winFeedback; winIndex := uniform 0..5; movement state Win.
    void Win();

    void OnDeath() override;       // InGate := false
    void ResetAbility() override;  // "WaveHand" written false
    void InitializeAnimatorParameters() override;
    void UpdateAnimator() override;

private:
    void Spawn(const std::string& prefab, Engine::Vector3 position);
};
