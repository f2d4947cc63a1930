/*
 * Turns a click on an interactable button into an optional sound and a TogglePause event, then
 * runs the base button's click handling.
 */
#include "platform/kit/gui/TouchPauseButton.h"

#include "platform/engine/EngineEvent.h"
#include "platform/kit/managers/SoundManager.h"

namespace Engine {

void TouchPauseButton::OnPointerClick() {
    if (!IsInteractable()) return;
    if (playClickSound)
        if (SoundManager* sound = SoundManager::Instance()) sound->PlayButtonClick();
    EngineEvent::Trigger(EngineEventType::TogglePause, gameObject());
    Button::OnPointerClick();
}

}  // namespace Engine
