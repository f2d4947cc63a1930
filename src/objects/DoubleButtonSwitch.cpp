/*
 * Merges the pads into one pressed state and acts on its changes. Update senses every pad, folds
 * the answers into pressed and hovered, and compares them with moveToEnd, so it calls Down or Up
 * once per change and not once per frame. Both slide the caps through MoveCaps and then steer the
 * platform.
 */
#include "objects/DoubleButtonSwitch.h"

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

constexpr float kDoubleButtonSlide = 0.1f;  // seconds for the caps to go up or down

}  // namespace

DoubleButtonSwitch::DoubleButtonSwitch() : pressLayerMask(SwitchSensing::PadLayers()) {}

void DoubleButtonSwitch::Update() {
    const Engine::Vector2 up = SwitchSensing::UpOf(transform().rotation());
    bool pressed = false, hovered = false;
    for (const auto& pad : collider2Ds) {
        const SwitchSensing::Pad sensed = SwitchSensing::SensePad(pad.Get(), up, pressLayerMask, gameObject());
        pressed = pressed || sensed == SwitchSensing::Pad::Pressed;
        hovered = hovered || sensed == SwitchSensing::Pad::Hovering;
    }
    // A press on one pad outweighs the other's state. Once pressed, release needs both to be
    // clear: with pad 0 clear and pad 1 hovering, pressed is false and hovered true, so neither
    // branch acts and the caps stay down.
    if (pressed) {
        if (!moveToEnd) {
            moveToEnd = true;
            Down();
        }
    } else if (!hovered && moveToEnd) {
        moveToEnd = false;
        Up();
    }
}

// Both caps get the same local position, so they need parents of their own to end up in different
// places.
void DoubleButtonSwitch::MoveCaps(Engine::Vector3 local) {
    for (const auto& cap : buttons) {
        Engine::GameObject* go = cap.Get();
        if (!go) continue;
        // A slide still running on this cap would work against the new one.
        Engine::Tweens::Kill(go);
        Engine::TransformTweens::LocalMove(go->transform(), local, kDoubleButtonSlide);
    }
}

void DoubleButtonSwitch::Down() {
    MoveCaps(downLocal);
    if (Engine::MovingPlatform* platform = movingPlatform.Get()) platform->MoveTowardsEnd();
    if (!soundDownFX.empty()) Engine::SoundManager::Instance()->PlaySound(soundDownFX, transform().position());
}

void DoubleButtonSwitch::Up() {
    MoveCaps(upLocal);
    if (Engine::MovingPlatform* platform = movingPlatform.Get()) platform->MoveTowardsStart();
    if (!soundUpFX.empty()) Engine::SoundManager::Instance()->PlaySound(soundUpFX, transform().position());
}

STICKDUO_COMPONENT(DoubleButtonSwitch) {
    type.Field(FIELD(collider2Ds))
        .Field(FIELD(buttons))
        .Field(FIELD(movingPlatform))
        .Field(FIELD(upLocal))
        .Field(FIELD(downLocal))
        .Field(FIELD(soundUpFX))
        .Field(FIELD(soundDownFX))
        .Method("Down", &DoubleButtonSwitch::Down)
        .Method("Up", &DoubleButtonSwitch::Up);
    Engine::LayerMaskField(type, "pressLayerMask", &DoubleButtonSwitch::pressLayerMask);
}
