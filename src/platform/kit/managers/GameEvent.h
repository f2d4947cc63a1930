#pragma once
// A named event of the kit for things without a type of their own: "Save" is raised
// when a level is left through LevelManager::GotoLevel, for whatever keeps progress.
#include <string>

#include "platform/kit/managers/KitEventBus.h"

namespace Engine {

struct GameEvent {
    std::string eventName;

    static void Trigger(std::string name) { KitEventBus<GameEvent>::Trigger({std::move(name)}); }
    static constexpr const char* kSave = "Save";
};

using GameEventListener = KitEventListener<GameEvent>;

}  // namespace Engine
