#pragma once
// Raised by SoundManager whenever the player's sound-effects or music switch changes
// (SetSfx, SetMusic), after the change is applied and written. Whatever keeps its own
// view of the switches (the game's audio managers) follows it here instead of keeping a
// second copy of the setting.
#include "platform/kit/managers/KitEventBus.h"

namespace Engine {

struct SoundSettingsEvent {
    bool sfxOn = true;
    bool musicOn = true;

    static void Trigger(bool sfx, bool music) { KitEventBus<SoundSettingsEvent>::Trigger({sfx, music}); }
};

using SoundSettingsListener = KitEventListener<SoundSettingsEvent>;

}  // namespace Engine
