/*
 * Drives a fan from the tilt of an arm that a walking character pushes. Update senses the contact,
 * turns the arm, limits its angle and only then compares the side with mFanOn, so the fan is
 * called on changes and not every frame. Awake must place the arm on the side that matches mFanOn,
 * or the first Update would switch the fan by itself.
 */
#include "objects/ToggleFanSwitch.h"

#include <algorithm>

#include "objects/ItemFan.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/kit/character/CharacterController.h"
#include "platform/kit/character/CharacterHorizontalMovement.h"
#include "platform/kit/managers/SoundManager.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/RaycastHit2D.h"

// Whole turns come off first, then one more if needed: 750 becomes 390, then 30, and 270 becomes
// -90.
float ToggleFanSwitch::ConvertToAngle180(float a) {
    while (a > 360.0f) a -= 360.0f;
    while (a < -360.0f) a += 360.0f;
    if (a > 180.0f) a -= 360.0f;
    if (a < -180.0f) a += 360.0f;
    return a;
}

void ToggleFanSwitch::Awake() {
    ItemFan* f = fan.Get();
    // With fromRight 1 a running fan puts the arm at -40, and with -1 at 40. Both give a negative
    // product in Update's side test, so nothing switches at the start.
    mFanOn = f && f->defaultOn;
    if (Engine::GameObject* arm = transformToggle.Get())
        arm->transform().localRotation(fromRight * (mFanOn ? mMinRotation : mMaxRotation));
}

Engine::GameObject* ToggleFanSwitch::Sense() const {
    Engine::BoxCollider2D* area = collider2D.Get();
    if (!area || !area->isActiveAndEnabled()) return nullptr;
    Engine::Bounds b = area->bounds();
    Engine::Vector2 up = transform().TransformDirection({0.0f, 1.0f});
    Engine::RaycastHit2D hit =
        Engine::Physics2D::BoxCast({b.center.x, b.center.y}, {b.size().x, b.size().y}, 0.0f, up, b.size().y,
                                   Engine::LayerMask::GetMask({"Player"}), area, Engine::QueryTriggers::Ignore);
    return hit ? hit.collider->gameObject() : nullptr;
}

void ToggleFanSwitch::Update() {
    Engine::GameObject* arm = transformToggle.Get();
    ItemFan* f = fan.Get();
    if (!arm || !f) return;
    // Degrees per 1/60 s of game time.
    float frames = Engine::Time::deltaTime() * 60.0f;

    if (Engine::GameObject* hit = Sense()) {
        // Speed stays 0 for a character in the air or without the walking ability. The arm then
        // holds still, but the contact goes on.
        float speed = 0.0f;
        if (auto* controller = hit->GetComponentInParent<Engine::CharacterController>();
            controller && controller->State().IsGrounded)
            if (auto* walk = controller->gameObject()->GetComponent<Engine::CharacterHorizontalMovement>())
                speed = walk->normalizedHorizontalSpeed();
        // The turn reads the contact's first push before a new contact records its own.
        if (speed * mFirstSpeed > 0.0f) arm->transform().localRotation(arm->transform().localRotation() - kPushTurn * speed * frames);
        // Only the first push is recorded. After a first push of 1, turning round to -1 makes the
        // product negative, and the arm stays put until a new contact.
        if (speed != 0.0f && !mLastIsHit) {
            mLastIsHit = true;
            mFirstSpeed = speed;
        }
    } else {
        // Only the flag is cleared. mFirstSpeed keeps its value for the next contact's first
        // comparison.
        mLastIsHit = false;
    }

    // The angle is wrapped before clamping because 320 would otherwise clamp to 40 instead of -40.
    float z = std::clamp(ConvertToAngle180(arm->transform().localRotation()), mMinRotation, mMaxRotation);
    arm->transform().localRotation(z);

    if (mFanOn)
        if (Engine::GameObject* wheel = switchIndicator.Get())
            wheel->transform().localRotation(wheel->transform().localRotation() - kIndicatorTurn * frames);

    // An arm at exactly 0 counts as off. From 40, full pushes of 16 at 60 frames a second give 24,
    // 8 and -8, so the third turn switches a fan with fromRight 1.
    bool on = z * fromRight < 0.0f;
    bool changed = false;
    if (on && !mFanOn) {
        mFanOn = true;
        f->ToggleFanSwitch(true);
        changed = true;
    } else if (!on && mFanOn && f->canTurnOff) {
        // While canTurnOff is false this is not reached and mFanOn stays true, so swinging the arm
        // back to the on side makes no second sound.
        mFanOn = false;
        f->ToggleFanSwitch(false);
        changed = true;
    }
    if (changed && !soundFX.empty())
        if (Engine::SoundManager* sound = Engine::SoundManager::Instance()) sound->PlaySound(soundFX, transform().position());
}

// fromRight scales the starting angle as well as choosing the side. At 0 the side test could never
// be true.
STICKDUO_COMPONENT(ToggleFanSwitch) {
    type.Required("transformToggle", &ToggleFanSwitch::transformToggle)
        .Required("collider2D", &ToggleFanSwitch::collider2D)
        .Required("fan", &ToggleFanSwitch::fan)
        .Field(FIELD(switchIndicator))
        .Field(FIELD(fromRight))
        .Field(FIELD(soundFX))
        .Check("fromRight", [](const ToggleFanSwitch& s) {
            return s.fromRight == 1.0f || s.fromRight == -1.0f ? std::string() : std::string("must be 1 or -1");
        });
}
