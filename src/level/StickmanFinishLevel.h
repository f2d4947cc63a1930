#pragma once
// A stickman's own exit gate, on the kit's activation zone. It belongs to the stickman of
// order OderPlayerType: that stickman walking in with its key opens it (the zone's
// activationEvent, which the level data binds to GateOpen), walking out closes it
// (exitEvent, bound to GateClose). Opening swings the leaf imgGate open on its hinge, the
// doorway's left edge, in 0.7 s (in-expo), waves the stickman's hand and reports the exit
// open to the level controller, which wins the level once every exit is open together;
// closing swings it shut in 0.7 s (out-bounce), stops the wave and reports the exit
// closed. Each swing stops the one under way where it is and goes on from there.
//
// The swing, seen from the front: the leaf narrows toward its hinge, its x scale going
// from its rest to kOpenWidthShare of it while its local x moves so that its left edge
// (leafHalfWidth left of its middle at rest) stays where it is. Its y and height never
// change, so the open leaf stays inside the frame (a leaf that rose out of it looked
// like a glitch).
//
// Entering counts only when (CheckConditions) the collider's character has a swap ability
// of order OderPlayerType, the level controller says that stickman holds its key, and the
// kit's own conditions hold (a Player character on an allowed layer, by default). Anyone
// else walking through changes nothing. The enter and exit actions fire the zone's events
// while `activable` and nothing more (the kit's enter/exit feedbacks are not played).
// Without a level controller in the scene the gate never opens.
#include <string>

#include "platform/engine/Object.h"
#include "platform/engine/Vector3.h"
#include "platform/kit/bases/ActivationZone.h"
#include "platform/tween/Tween.h"

class StickmanWaveHand;

class StickmanFinishLevel : public Engine::ActivationZone {
public:
    // Data.
    int OderPlayerType = 0;                // order (0 or 1) of the owner; the exit index reported
    Engine::Ref<Engine::GameObject> imgGate;  // the leaf, swung open about its left edge; may be empty
    float leafHalfWidth = 0.82f;              // local units from the leaf's middle to its hinge, at rest
    std::string openSound = "door";           // played once at the gate as it opens; "" for none

    // State.
    Engine::Tween tweener;  // the leaf's swing under way

    // The open leaf's width as a share of its rest width, and the swing times (seconds).
    static constexpr float kOpenWidthShare = 0.14f;
    static constexpr float kOpenSeconds = 0.7f;
    static constexpr float kCloseSeconds = 0.7f;

    void Awake() override;

    // The owner with its key (see above), and the kit's conditions.
    bool CheckConditions(Engine::Collider2D* collider) override;
    // activationEvent while activable.
    void TriggerButtonAction(Engine::GameObject* object) override;
    // exitEvent while activable (the object's colliders are already forgotten).
    void TriggerExitAction(Engine::GameObject* object) override;

    // Leaf swung open, openSound, the stickman in the zone (the last to enter) waves,
    // OpenedGate(OderPlayerType).
    void GateOpen();
    // Leaf swung shut, the waving stickman stops, ClosedGate(OderPlayerType).
    void GateClose();

    // How far the leaf has swung: 0 shut, 1 open (the out-bounce closing rebounds
    // between the two as the slammed leaf settles).
    float leafOpening() const { return mOpening; }

    // Stops `tweener` where it is and sends `leaf` to local y `y` (the cage's door, which
    // slides up inside its cage).
    // Plays `clip` once at `at` through the kit's sound manager ("" plays nothing).
    static void PlayGateSound(const std::string& clip, Engine::Vector3 at);
    static void MoveLeaf(Engine::Tween& tweener, Engine::GameObject* leaf, float y, float seconds, Engine::Ease ease);

    // The wave-hand ability that GateOpen started, until GateClose (or it is destroyed).
    StickmanWaveHand* wavingHand() const { return mWave.Get(); }

private:
    void SwingLeaf(float opening, float seconds, Engine::Ease ease);
    void ApplyOpening(float opening);

    Engine::Ref<StickmanWaveHand> mWave;
    float mOpening = 0.0f;
    Engine::Vector3 mLeafRest;    // the leaf's local position at Awake (shut)
    float mLeafRestScaleX = 1.0f;
};
