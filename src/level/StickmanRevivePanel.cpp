/*
 * Runs the revive offer as one coroutine that counts down in real time, then reveals the restart
 * button and starts two slides. Show restarts it from any state by ending the old coroutine and
 * tweens first. The buttons reach the level only through the two callbacks stored by Bind, so Bind
 * has to come before a press can have an effect on the level.
 */
#include "level/StickmanRevivePanel.h"

#include <cmath>

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/kit/managers/SoundManager.h"
#include "platform/tween/Easing.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIImage.h"
#include "services/AdsManager.h"
#include "ui/SimpleTMPButton.h"

using namespace Engine;
using Utilities::Components::SimpleTMPButton;

namespace {

// Where the panel's parts sit while the countdown runs, and where they slide when it
// ends (canvas units).
constexpr Vector2 kReviveButtonCounting{0.0f, -72.5f};
// Against the counting positions, the button rises 145 units (-72.5 to 72.5) and the ring 45 (90
// to 135), both in the same time.
constexpr float kReviveButtonDoneY = 72.5f;
constexpr Vector3 kRingCounting{8.0f, 90.0f, 0.0f};
constexpr float kRingDoneY = 135.0f;
constexpr float kSlideSeconds = 0.5f;

// A tween of the y of a UI element's anchored position.
Tween AnchoredYTween(RectTransform* rect, float end, float seconds) {
    // The x is read back at each step, so only y belongs to the tween.
    return Tweens::To<float>(
        rect, [rect] { return rect->anchoredPosition().y; },
        [rect](float v) { rect->anchoredPosition({rect->anchoredPosition().x, v}); }, end, seconds);
}

}  // namespace

// Each call adds listeners to the buttons, so a second call would make one press run its handler
// twice.
void StickmanRevivePanel::Bind(std::function<void()> restart, std::function<void()> revived) {
    mRestart = std::move(restart);
    mRevived = std::move(revived);
    const Ref<StickmanRevivePanel> self(this);
    // The handlers are plain function pointers and cannot capture, so they are given the panel as
    // an argument, and only if it still exists at the press.
    auto bind = [&self](const Ref<SimpleTMPButton>& button, void (*handler)(StickmanRevivePanel&)) {
        if (SimpleTMPButton* b = button.Get())
            b->AddListener([self, handler] {
                if (StickmanRevivePanel* p = self.Get()) handler(*p);
            });
    };
    auto restartHandler = [](StickmanRevivePanel& p) {
        if (p.mRestart) p.mRestart();
    };
    bind(btnClose, restartHandler);
    bind(btnRestart, restartHandler);
    bind(btnRevive, [](StickmanRevivePanel& p) { p.BtnRevive_Pressed(); });
}

void StickmanRevivePanel::Show() {
    gameObject()->SetActive(true);
    // A countdown still running would otherwise go on beside the new one, and both would write the
    // digits and the ring.
    StopCoroutine(mCountdown);
    // A slide left from the last showing would pull the button and the ring away from the places
    // IECountDown puts them back to.
    for (Tween& t : mTweens) t.Kill();
    mHeld = false;
    mCountdown = StartCoroutine(IECountDown());
    if (!soundShow.empty())
        if (Engine::SoundManager* sound = Engine::SoundManager::Instance()) sound->PlaySound(soundShow, transform().position());
}

// The digits round to the nearest second while the ring is exact: 2.5 shows "3" with half the
// ring, and 0.4 already shows "0" with 0.08 of it left.
void StickmanRevivePanel::ShowTime(float t) {
    mT = t;
    if (Text* digits = txtCountDown.Get()) digits->text = std::to_string(std::lround(t));
    if (UIImage* ring = imgCountDown.Get()) ring->fillAmount = t / kReviveSeconds;
}

Routine StickmanRevivePanel::IECountDown() {
    SetObjectActive(btnRestart, false);
    SetObjectActive(txtLabel, true);
    // Either part may be missing. The countdown then runs without placing or sliding that part.
    RectTransform* button = btnRevive ? btnRevive->GetComponent<RectTransform>() : nullptr;
    Transform* ring = imgCountDown ? imgCountDown->transform().parent() : nullptr;
    if (button) button->anchoredPosition(kReviveButtonCounting);
    if (ring) ring->localPosition(kRingCounting);
    float t = kReviveSeconds;
    ShowTime(t);
    // Real time: the level stands still (time scale 0) while the panel waits.
    while (t > 0.0f) {
        co_await NextFrame();
        // A held frame still passes through the loop and redraws the same time, so releasing the
        // hold continues from where it stopped.
        if (!mHeld) t -= Time::unscaledDeltaTime();
        // The last step usually overshoots, for example 0.01 - 0.016 = -0.006. That value is not
        // shown, and the call after the loop puts exactly 0 on the panel.
        if (t > 0.0f) ShowTime(t);
    }
    ShowTime(0.0f);
    SetObjectActive(btnRestart, true);
    SetObjectActive(txtLabel, false);
    // The handles come back when the objects went meanwhile: look them up again.
    button = btnRevive ? btnRevive->GetComponent<RectTransform>() : nullptr;
    ring = imgCountDown ? imgCountDown->transform().parent() : nullptr;
    // In real time, like the countdown.
    if (button)
        mTweens[0] = AnchoredYTween(button, kReviveButtonDoneY, kSlideSeconds).SetEase(Ease::Flash).SetUpdate(true);
    if (ring)
        mTweens[1] = TransformTweens::LocalMoveY(*ring, kRingDoneY, kSlideSeconds).SetEase(Ease::Flash).SetUpdate(true);
}

// Nothing changes on the panel until the ad reports back, and the countdown is not held here. Any
// result but SUCCESS leaves the offer as it stands, so the button can be pressed again.
void StickmanRevivePanel::BtnRevive_Pressed() {
    const Ref<StickmanRevivePanel> self(this);
    AdsManager::Instance()->ShowRewardAd_CallBack(
        FirebaseManager::RewardFor::Revive,
        [self](AdsManager::ADS_CALLBACK_STATE state) {
            // The panel may have gone while the ad was showing, so the handle is checked before
            // anything else is touched.
            StickmanRevivePanel* p = self.Get();
            if (!p || state != AdsManager::ADS_CALLBACK_STATE::SUCCESS) return;
            // Hidden before the callback, so code run by mRevived already finds the offer closed.
            p->gameObject()->SetActive(false);
            if (p->mRevived) p->mRevived();
        },
        nullptr);
}

STICKDUO_COMPONENT(StickmanRevivePanel) {
    type.Field(FIELD(btnClose))
        .Field(FIELD(btnRestart))
        .Field(FIELD(btnRevive))
        .Field(FIELD(txtCountDown))
        .Field(FIELD(txtLabel))
        .Field(FIELD(imgCountDown))
        .Field(FIELD(soundShow))
        .Method("BtnRevive_Pressed", &StickmanRevivePanel::BtnRevive_Pressed);
}
