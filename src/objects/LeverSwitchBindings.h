/*
 * Binds the LeverSwitch members that level data may set, so that each lever type's registration
 * need not repeat them.
 */
#pragma once
// The data fields every lever shares (LeverSwitch), bound by each lever's registration.
#include "objects/LeverSwitch.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/kit/character/CharacterBindings.h"
#include "platform/physics/BoxCollider2D.h"

// firstSpeed and lastIsHit are left out because they are running state that Update rewrites. The
// quoted names are the keys used in the data.
template <class T>
void BindLeverFields(Engine::TypeBinding<T>& type) {
    type.Field("transformToggle", &LeverSwitch::transformToggle)
        .Field("collider2D", &LeverSwitch::collider2D)
        .Field("fromRight", &LeverSwitch::fromRight)
        .Field("minRotation", &LeverSwitch::minRotation)
        .Field("maxRotation", &LeverSwitch::maxRotation)
        .Field("turnSpeed", &LeverSwitch::turnSpeed)
        .Field("startAngle", &LeverSwitch::startAngle)
        .Field("soundFX", &LeverSwitch::soundFX);
    Engine::LayerMaskField(type, "pusherLayerMask", &LeverSwitch::pusherLayerMask);
}
