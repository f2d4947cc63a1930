#pragma once
// Orders for the level's camera (KitCamera): follow or stop following, follow another
// character, or go back to following the first player.
//
//   CameraEvent::Trigger(CameraEventTypes::StopFollowing);
#include "platform/kit/managers/KitEventBus.h"

namespace Engine {

class Character;

enum class CameraEventTypes { SetTargetCharacter, StartFollowing, StopFollowing, ResetPriorities };

struct CameraEvent {
    CameraEventTypes eventType = CameraEventTypes::StartFollowing;
    Character* targetCharacter = nullptr;  // SetTargetCharacter; may be null otherwise

    static void Trigger(CameraEventTypes type, Character* character = nullptr) {
        KitEventBus<CameraEvent>::Trigger({type, character});
    }
};

using CameraEventListener = KitEventListener<CameraEvent>;

}  // namespace Engine
