/*
 * Answers the switches' questions with one shared box cast. SensePad and FindCharacter differ only
 * in how they read its hits: the pad weighs them against each other, while the character search
 * stops at the first match. Nothing is kept between calls, so a caller that needs the previous
 * answer must store it.
 */
#include "objects/SwitchSensing.h"

#include <array>
#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/engine/Mathf.h"
#include "platform/kit/character/Character.h"
#include "platform/kit/character/CharacterController.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/Rigidbody2D.h"

namespace {

// The hit buffer lives on the stack, so sensing allocates nothing for it, and at most this many
// hits are examined per cast.
constexpr size_t kSwitchCastHits = 8;

bool SwitchOwns(const Engine::GameObject* owner, const Engine::Collider2D* c) {
    return owner && c->transform().IsChildOf(&owner->transform());
}

// A null or disabled box yields no hits, which callers read as a clear pad or no character. A box
// 0.2 high centred at y 0 and swept straight up ends with its top at 0.1 + 0.2 = 0.3.
int SwitchCast(const Engine::BoxCollider2D* box, Engine::Vector2 up, int layerMask,
               std::array<Engine::RaycastHit2D, kSwitchCastHits>& hits) {
    if (!box || !box->isActiveAndEnabled()) return 0;
    const Engine::Bounds b = box->bounds();
    const Engine::Vector3 size = b.size();
    return Engine::Physics2D::BoxCastNonAlloc({b.center.x, b.center.y}, {size.x, size.y}, 0.0f, up, hits, size.y,
                                              layerMask, box, Engine::QueryTriggers::Ignore);
}

// A layer name the project doesn't have adds no bit, so the mask just gets narrower.
int SwitchLayerBit(const char* name) {
    const int layer = Engine::LayerMask::NameToLayer(name);
    return layer >= 0 ? Engine::LayerMask::Of(layer) : 0;
}

}  // namespace

SwitchSensing::Pad SwitchSensing::SensePad(const Engine::BoxCollider2D* pad, Engine::Vector2 up, int layerMask,
                                           const Engine::GameObject* owner) {
    std::array<Engine::RaycastHit2D, kSwitchCastHits> hits;
    const int n = SwitchCast(pad, up, layerMask, hits);
    Pad result = Pad::Clear;
    for (int i = 0; i < n; ++i) {
        const Engine::Collider2D* c = hits[static_cast<size_t>(i)].collider.Get();
        if (!c || SwitchOwns(owner, c)) continue;
        // Characters are tested before bodies. Otherwise one in the air with a non-static body
        // would count as pressing.
        if (auto* controller = c->gameObject()->GetComponentInParent<Engine::CharacterController>()) {
            if (controller->State().IsGrounded) return Pad::Pressed;
            // Hovering is only provisional, since a later hit may still press: a jumping stickman
            // found before a crate gives Pressed.
            result = Pad::Hovering;
            continue;
        }
        const Engine::Rigidbody2D* body = c->attachedRigidbody();
        if (body && body->bodyType != Engine::RigidbodyType2D::Static) return Pad::Pressed;
    }
    return result;
}

Engine::Character* SwitchSensing::FindCharacter(const Engine::BoxCollider2D* area, Engine::Vector2 up, int layerMask,
                                                const Engine::GameObject* owner) {
    std::array<Engine::RaycastHit2D, kSwitchCastHits> hits;
    const int n = SwitchCast(area, up, layerMask, hits);
    for (int i = 0; i < n; ++i) {
        const Engine::Collider2D* c = hits[static_cast<size_t>(i)].collider.Get();
        if (!c || SwitchOwns(owner, c)) continue;
        if (auto* character = c->gameObject()->GetComponentInParent<Engine::Character>()) return character;
    }
    return nullptr;
}

int SwitchSensing::PadLayers() {
    return SwitchLayerBit("Player") | SwitchLayerBit("MovingPlatforms") | SwitchLayerBit("Platforms");
}

int SwitchSensing::PlayerLayers() { return SwitchLayerBit("Player"); }

// 0 degrees gives (0, 1) and 90 gives (-1, 0), the counter-clockwise sense of the engine's
// rotations.
Engine::Vector2 SwitchSensing::UpOf(float degrees) {
    const float r = degrees * Engine::Mathf::Deg2Rad;
    return {-std::sin(r), std::cos(r)};
}
