#pragma once
// Raised by a PickableItem each time it is picked, before its own Pick runs: for
// whatever counts pickups (achievements, the HUD, tutorials).
//
//   struct Counter : Component, PickableItemEventListener {
//       void OnEnable() override { KitEventStartListening(); }
//       void OnDisable() override { KitEventStopListening(); }
//       void OnKitEvent(const PickableItemEvent& e) override { ... }
//   };
// The pointers are good for the call only.
#include "platform/kit/managers/KitEventBus.h"

namespace Engine {

class GameObject;
class PickableItem;

struct PickableItemEvent {
    PickableItem* pickedItem = nullptr;
    GameObject* picker = nullptr;  // the object that touched the item; may be null (gone since)

    static void Trigger(PickableItem* item, GameObject* picker) {
        KitEventBus<PickableItemEvent>::Trigger({item, picker});
    }
};

using PickableItemEventListener = KitEventListener<PickableItemEvent>;

}  // namespace Engine
