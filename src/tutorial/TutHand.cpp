/*
 * Start makes the one decision: in another level it hides the object before any listener is added,
 * otherwise the hiding is left to the button's click.
 */
#include "tutorial/TutHand.h"

#include "core/Config.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "ui/SimpleTMPButton.h"

using namespace Engine;

void TutHand::Start() {
    if (Config::currentSceneIndex() != level) {
        gameObject()->SetActive(false);
        return;
    }
    Utilities::Components::SimpleTMPButton* button = btnFocus.Get();
    if (!button) {
        Log::Warning("TutHand " + gameObject()->Path() + ": no btnFocus; the hand stays until its screen closes");
        return;
    }
    // Captures a Ref, not this, and looks it up at each click, so a click does nothing once the
    // Ref yields no object.
    button->AddListener([hand = Ref<GameObject>(gameObject())] {
        if (GameObject* go = hand.Get()) go->SetActive(false);
    });
}

STICKDUO_COMPONENT(TutHand) { type.Field(FIELD(btnFocus)).Field(FIELD(level)); }
