/*
 * Turns the state of a sensing pad into single presses and releases of a cap. Update senses the
 * pad and compares the answer with moveToEnd, calling Down or Up only on a change, so sounds and
 * platform orders are not repeated every frame. Down and Up can also be called on their own; they
 * leave moveToEnd as it is.
 */
#include "objects/ButtonSwitch.h"

#include "objects/SwitchSensing.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/kit/bases/MovingPlatform.h"
#include "platform/kit/character/CharacterBindings.h"
#include "platform/kit/managers/SoundManager.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/Tweens.h"

namespace {

constexpr float kButtonSwitchSlide = 0.1f;  // seconds for the cap to go up or down

}  // namespace

ButtonSwitch::ButtonSwitch() : pressLayerMask(SwitchSensing::PadLayers()) {}

void ButtonSwitch::Update() {
    if (!collider2D) return;
    // A cap with a parent names that parent as owner, which takes in the whole button; one without
    // names itself.
    const Engine::GameObject* owner = gameObject()->transform().parent() ? gameObject()->transform().parent()->gameObject()
                                                                         : gameObject();
    switch (SwitchSensing::SensePad(collider2D.Get(), SwitchSensing::UpOf(transform().rotation()), pressLayerMask, owner)) {
        case SwitchSensing::Pad::Clear:
            if (moveToEnd) {
                moveToEnd = false;
                Up();
            }
            break;
        case SwitchSensing::Pad::Pressed:
            if (!moveToEnd) {
                moveToEnd = true;
                Down();
            }
            break;
        case SwitchSensing::Pad::Hovering: break;
    }
}

void ButtonSwitch::Down() {
    // Ends a slide still under way, so that two tweens do not pull the cap toward different ends.
    // The new one sets out from where the cap stands and takes the full 0.1 s even from halfway.
    Engine::Tweens::Kill(gameObject());
    Engine::TransformTweens::LocalMove(transform(), downLocal, kButtonSwitchSlide);
    if (Engine::MovingPlatform* platform = movingPlatform.Get()) platform->MoveTowardsEnd();
    if (!soundDownFX.empty()) Engine::SoundManager::Instance()->PlaySound(soundDownFX, transform().position());
}

void ButtonSwitch::Up() {
    Engine::Tweens::Kill(gameObject());
    Engine::TransformTweens::LocalMove(transform(), upLocal, kButtonSwitchSlide);
    if (Engine::MovingPlatform* platform = movingPlatform.Get()) platform->MoveTowardsStart();
    if (!soundUpFX.empty()) Engine::SoundManager::Instance()->PlaySound(soundUpFX, transform().position());
}

STICKDUO_COMPONENT(ButtonSwitch) {
    type.Field(FIELD(upLocal))
        .Field(FIELD(downLocal))
        .Field(FIELD(collider2D))
        .Field(FIELD(movingPlatform))
        .Field(FIELD(soundUpFX))
        .Field(FIELD(soundDownFX))
        .Method("Down", &ButtonSwitch::Down)
        .Method("Up", &ButtonSwitch::Up);
    Engine::LayerMaskField(type, "pressLayerMask", &ButtonSwitch::pressLayerMask);
}
