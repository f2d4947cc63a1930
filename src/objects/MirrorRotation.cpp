/*
 * Turns a knob's place in its slot into a mirror's rotation. Awake places the knob, Start notes
 * the angle that gives, and Update then holds the knob in range, turns the mirror and ticks.
 */
#include "objects/MirrorRotation.h"

#include <algorithm>
#include <cmath>

#include "objects/Mirror.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/kit/managers/SoundManager.h"
#include "platform/physics/Rigidbody2D.h"

// With angleLimit 30, x 0.5 gives -15. An x of 2 counts as 1 and gives -30, even before Update has
// moved the knob back.
float MirrorRotation::MirrorAngle() const {
    return -(std::clamp(transform().localPosition().x, -1.0f, 1.0f) * angleLimit);
}

void MirrorRotation::Awake() {
    Engine::Vector3 local = transform().localPosition();
    local.x = startPosition;
    transform().localPosition(local);
}

// Runs after Awake has placed the knob, so a tilted starting position is not heard as a turn.
void MirrorRotation::Start() { mTickedAt = MirrorAngle(); }

void MirrorRotation::Update() {
    Engine::Vector3 local = transform().localPosition();
    const float x = std::clamp(local.x, -1.0f, 1.0f);
    if (x != local.x) {
        local.x = x;
        transform().localPosition(local);
        // A pushed knob stops at the end of its slot instead of pressing on past it.
        if (auto* body = GetComponent<Engine::Rigidbody2D>()) body->velocity({0.0f, body->velocity().y});
    }
    Mirror* mirror = connectMirror.Get();
    if (!mirror) return;
    const float angle = MirrorAngle();
    // This sets the world rotation, so a tilted parent does not add to the angle.
    mirror->transform().rotation(angle);
    // Measured from the last tick, not the last frame, so slow turning adds up. A jump of 12
    // degrees in one frame ticks once.
    if (std::fabs(angle - mTickedAt) >= kTickDegrees) {
        mTickedAt = angle;
        if (!tickSFX.empty())
            if (Engine::SoundManager* sound = Engine::SoundManager::Instance())
                sound->PlaySound(tickSFX, transform().position());
    }
}

STICKDUO_COMPONENT(MirrorRotation) {
    type.Required("connectMirror", &MirrorRotation::connectMirror)
        .Field(FIELD(angleLimit))
        .Field(FIELD(startPosition))
        .Field(FIELD(tickSFX))
        .Check("startPosition", [](const MirrorRotation& r) {
            return r.startPosition >= -1.0f && r.startPosition <= 1.0f ? std::string() : std::string("must be -1 to 1");
        })
        .Check("angleLimit", [](const MirrorRotation& r) {
            return r.angleLimit >= 0.0f && r.angleLimit <= 90.0f ? std::string() : std::string("must be 0 to 90 degrees");
        });
}
