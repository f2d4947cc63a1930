#pragma once
// The revive offer, on the root of the RevivePanel prefab (kept hidden until a death
// finds no life left). The level controller shows it (StickmanManager::ShowRevivePanel,
// which also holds the level's time scale at 0 and marks the wait) and binds what its
// buttons lead to; the panel runs its countdown, its buttons and its tweens.
//
// - Bind(restart, revived), once, at the controller's Start: the close and restart
//   buttons call `restart`; the revive button asks AdsManager for a rewarded video
//   (RewardFor::Revive) and a watched one hides the panel and calls `revived`. The
//   ads manager outlives the scene: its callback holds the panel by a checked handle.
// - Show(): the panel shown with soundShow and the countdown (re)started: kReviveSeconds of real time
//   (the level stands still meanwhile), the digits (rounded) and the ring's fill
//   (share left) every frame, the caption shown and the restart button hidden; at its end
//   digits 0, fill 0, the restart button shown, the caption hidden, and the revive button
//   and the ring slide up over 0.5 s of real time. A revive stays possible throughout.
// - HoldCountdown(true) stops the countdown where it is (the game out of sight: out of
//   focus, in the background) until HoldCountdown(false); Show() starts it unheld.
// - Hiding the panel (a watched video) stops its countdown and leaves its parts as they
//   are: the next Show() puts them back.
#include <functional>
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"
#include "platform/tween/Tween.h"

namespace Engine {
class Text;
class UIImage;
}  // namespace Engine

namespace Utilities::Components {
class SimpleTMPButton;
}  // namespace Utilities::Components

class StickmanRevivePanel : public Engine::Component {
public:
    // Level data (wired in the RevivePanel prefab); each may be empty.
    Engine::Ref<Utilities::Components::SimpleTMPButton> btnClose, btnRestart, btnRevive;
    Engine::Ref<Engine::Text> txtCountDown;  // the digits
    Engine::Ref<Engine::Text> txtLabel;      // the caption shown while the countdown runs
    Engine::Ref<Engine::UIImage> imgCountDown;  // the ring's fill; its parent moves as a whole
    std::string soundShow = "revive_offer";  // played once each time the panel is shown; "" for none

    static constexpr float kReviveSeconds = 5.0f;

    void Bind(std::function<void()> restart, std::function<void()> revived);
    void Show();
    // The revive button's handler: the rewarded video (see above).
    void BtnRevive_Pressed();

    void HoldCountdown(bool held) { mHeld = held; }
    bool countdownHeld() const { return mHeld; }

    // Seconds left on the countdown (real time).
    float countdown() const { return mT; }

private:
    Engine::Routine IECountDown();
    void ShowTime(float t);

    std::function<void()> mRestart, mRevived;
    Engine::RoutineHandle mCountdown;
    Engine::Tween mTweens[2];
    float mT = 0.0f;
    bool mHeld = false;
};
