/*
 * Turns a lever's arm by the walking speed of a character found in its sensing area, then clamps
 * it and reports the side to the subclass. The arm's own rotation is the only store of the lever's
 * position: Update writes it, and angle() and IsOn() read it back. firstSpeed and lastIsHit carry
 * a push from one frame to the next.
 */
#include "objects/LeverSwitch.h"

#include <algorithm>

#include "objects/SwitchSensing.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/kit/character/Character.h"
#include "platform/kit/character/CharacterController.h"
#include "platform/kit/character/CharacterHorizontalMovement.h"
#include "platform/kit/managers/SoundManager.h"
#include "platform/physics/BoxCollider2D.h"

LeverSwitch::LeverSwitch() : pusherLayerMask(SwitchSensing::PlayerLayers()) {}

void LeverSwitch::Awake() {
    if (startAngle == kKeepAngle) return;
    if (Engine::GameObject* arm = transformToggle.Get()) arm->transform().localRotation(startAngle);
}

// Takes off whole turns, then folds what is left: 730 goes to 370, then 10, and 350 becomes -10.
float LeverSwitch::ConvertToAngle180(float a) {
    while (a > 360.0f) a -= 360.0f;
    while (a < -360.0f) a += 360.0f;
    if (a > 180.0f) a -= 360.0f;
    if (a < -180.0f) a += 360.0f;
    return a;
}

float LeverSwitch::angle() const {
    const Engine::GameObject* arm = transformToggle.Get();
    return arm ? ConvertToAngle180(arm->transform().localRotation()) : 0.0f;
}

bool LeverSwitch::IsOn() const { return angle() * fromRight < 0.0f; }

void LeverSwitch::Update() {
    Engine::GameObject* arm = transformToggle.Get();
    if (!arm) return;
    Engine::Transform& t = arm->transform();
    const Engine::Vector2 up = SwitchSensing::UpOf(transform().rotation());
    if (Engine::Character* c = SwitchSensing::FindCharacter(collider2D.Get(), up, pusherLayerMask, gameObject())) {
        float speed = 0.0f;
        const Engine::CharacterController* controller = c->controller();
        const auto* walk = c->FindAbility<Engine::CharacterHorizontalMovement>();
        if (controller && walk && controller->State().IsGrounded) speed = walk->normalizedHorizontalSpeed();
        // firstSpeed is the one of an earlier push until this frame has turned the arm.
        if (speed * firstSpeed > 0.0f) t.localRotation(t.localRotation() - speed * turnSpeed * Engine::Time::deltaTime());
        // firstSpeed starts at 0, so the very first push only records its direction here and
        // turning begins a frame later.
        if (speed != 0.0f && !lastIsHit) {
            lastIsHit = true;
            firstSpeed = speed;
        }
    } else {
        lastIsHit = false;
    }
    // Converting comes before clamping: 350 must become -10, or it would be clamped to 40 with the
    // default limits.
    t.localRotation(std::clamp(ConvertToAngle180(t.localRotation()), minRotation, maxRotation));
    LeverChanged(IsOn());
}

void LeverSwitch::PlaySound() const {
    if (!soundFX.empty()) Engine::SoundManager::Instance()->PlaySound(soundFX, transform().position());
}
