/*
 * Narrows the kit's pickup test to one swap order and hands a taken key to the level controller.
 * Pick does not repeat the order test, so it relies on CheckIfPickable having passed.
 */
#include "objects/KeyItem.h"

#include "level/StickmanManager.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/kit/character/Character.h"
#include "platform/kit/character/CharacterSwap.h"

bool KeyItem::CheckIfPickable() {
    // The base test has to pass before character() is dereferenced below.
    if (!PickableItem::CheckIfPickable()) return false;
    const Engine::CharacterSwap* swap = character()->FindAbility<Engine::CharacterSwap>();
    return swap && swap->Order == OderPlayerType;
}

void KeyItem::Pick(Engine::GameObject* /*picker*/) {
    if (StickmanManager* manager = StickmanManager::Instance()) {
        manager->PickedKey(OderPlayerType, transform().position());
        return;
    }
    Engine::Log::Warning("KeyItem " + gameObject()->Path() + ": no level controller to take key " +
                         std::to_string(OderPlayerType));
}

STICKDUO_COMPONENT(KeyItem, "PickableItem") { type.Field(FIELD(OderPlayerType)); }
