#pragma once
// A hand over the swap button while one stickman is done and the other is not, until
// swap has been pressed once.
//
// At Start: the level controller's number of gates is taken. Every frame:
// - once btnSwap has been pressed (from any device; see TutLevelBase::PressedNow), the
//   hand is hidden for good;
// - with no gates the flags are the cage's keyIndex (that stickman is in the cage with
//   its key), with exactly two gates the controller's openedGates; with any other
//   number the hand stays hidden;
// - exactly one of flag 0 and flag 1 set shows the hand, anything else hides it;
// - the hand never shows while btnSwap is off screen (the touch controls hidden for a
//   keyboard or pad player): it would point at nothing.
// The hand's position is left to the level data; while shown it keeps to the centre of
// btnSwap when there is one.
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

namespace Engine {
class TouchButton;
}

class TutSwapNotiLevel2 : public Engine::Component {
public:
    // Level data.
    Engine::Ref<Engine::GameObject> imgTutHand;
    Engine::Ref<Engine::TouchButton> btnSwap;

    void Start() override;
    void Update() override;
    void LateUpdate() override;

    int gateCount() const { return mGateCount; }
    bool pressed() const { return isPressed; }

private:
    // The two flags this level is watched by; false when it has none to watch.
    bool Flags(bool& first, bool& second) const;
    void ShowHand(bool shown);

    int mGateCount = 0;
    bool isPressed = false;
    bool mWanted = false;  // Update's verdict, applied in LateUpdate
};
