#pragma once
// A stickman's own exit gate, on the kit's activation zone. It belongs to the stickman of
// order OderPlayerType: that stickman walking in with its key opens it (the zone's
// activationEvent, which the level data binds to GateOpen), walking out closes it
// (exitEvent, bound to GateClose). Opening lifts the leaf imgGate to local y 3.7 in 0.7 s
// (in-expo), waves the stickman's hand and reports the exit open to the level controller,
// which wins the level once every exit is open together; closing drops the leaf back to 0
// in 0.7 s (out-bounce), stops the wave and reports the exit closed. Each move stops the
// one under way where it is and goes on from there.
//
// Entering counts only when (CheckConditions) the collider's character has a swap ability
// of order OderPlayerType, the level controller says that stickman holds its key, and the
// kit's own conditions hold (a Player character on an allowed layer, by default). Anyone
// else walking through changes nothing. The enter and exit actions fire the zone's events
// while `activable` and nothing more (the kit's enter/exit feedbacks are not played).
// Without a level controller in the scene the gate never opens.
#include "platform/engine/Object.h"
#include "platform/kit/bases/ActivationZone.h"
#include "platform/tween/Tween.h"

class StickmanWaveHand;

class StickmanFinishLevel : public Engine::ActivationZone {
public:
    // Data.
    int OderPlayerType = 0;                // order (0 or 1) of the owner; the exit index reported
    Engine::Ref<Engine::GameObject> imgGate;  // the leaf, moved along its local y; may be empty

    // State.
    Engine::Tween tweener;  // the leaf's move under way

    // Leaf heights (local y, world units) and move times (seconds).
    static constexpr float kOpenY = 3.7f;
    static constexpr float kClosedY = 0.0f;
    static constexpr float kOpenSeconds = 0.7f;
    static constexpr float kCloseSeconds = 0.7f;

    // The owner with its key (see above), and the kit's conditions.
    bool CheckConditions(Engine::Collider2D* collider) override;
    // activationEvent while activable.
    void TriggerButtonAction(Engine::GameObject* object) override;
    // exitEvent while activable (the object's colliders are already forgotten).
    void TriggerExitAction(Engine::GameObject* object) override;

    // Leaf up, the stickman in the zone (the last to enter) waves, OpenedGate(OderPlayerType).
    void GateOpen();
    // Leaf down, the waving stickman stops, ClosedGate(OderPlayerType).
    void GateClose();

    // Stops `tweener` where it is and sends `leaf` to local y `y` (the cage's door too).
    static void MoveLeaf(Engine::Tween& tweener, Engine::GameObject* leaf, float y, float seconds, Engine::Ease ease);

    // The wave-hand ability that GateOpen started, until GateClose (or it is destroyed).
    StickmanWaveHand* wavingHand() const { return mWave.Get(); }

private:
    Engine::Ref<StickmanWaveHand> mWave;
};
