/*
 * Turns a click on an interactable pause button into an optional click sound, a TogglePause event
 * and then the base button's own click handling, in that order.
 */
#include "platform/kit/gui/TouchPauseButton.h"

#include "platform/engine/EngineEvent.h"
#include "platform/kit/managers/SoundManager.h"
#include "platform/ui/UiBindings.h"

namespace Engine {

void TouchPauseButton::OnPointerClick() {
    if (!IsInteractable()) return;
    if (playClickSound)
        if (SoundManager* sound = SoundManager::Instance()) sound->PlayButtonClick();
    EngineEvent::Trigger(EngineEventType::TogglePause, gameObject());
    Button::OnPointerClick();
}

STICKDUO_COMPONENT(TouchPauseButton) { BindSelectableFields(type).Field(FIELD(playClickSound)); }

}  // namespace Engine
