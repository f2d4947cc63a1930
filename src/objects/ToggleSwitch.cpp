/*
 * Turns a change of the lever's side into one order to the platform and one sound.
 */
#include "objects/ToggleSwitch.h"

#include "objects/LeverSwitchBindings.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/kit/bases/MovingPlatform.h"

void ToggleSwitch::LeverChanged(bool on) {
    // moveToEnd starts false, so a first report of off does nothing.
    if (on == moveToEnd) return;
    moveToEnd = on;
    if (Engine::MovingPlatform* platform = movingPlatform.Get()) {
        if (on) platform->MoveTowardsEnd();
        else platform->MoveTowardsStart();
    }
    // Plays even when no platform is set.
    PlaySound();
}

STICKDUO_COMPONENT(ToggleSwitch) {
    BindLeverFields(type);
    type.Field(FIELD(movingPlatform));
}
