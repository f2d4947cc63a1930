#include "platform/kit/bases/AirColumn.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Mathf.h"
#include "platform/engine/Time.h"
#include "platform/kit/character/Character.h"
#include "platform/kit/character/CharacterController.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody2D.h"

namespace Engine {

void AirColumn::Awake() {
    for (const auto& component : gameObject()->components())
        if (auto* box = dynamic_cast<BoxCollider2D*>(component.get()); box && box->isTrigger) {
            mColumn = box;
            break;
        }
}

bool AirColumn::blowing() const { return isActiveAndEnabled() && mColumn && mColumn->isActiveAndEnabled(); }

void AirColumn::OnTriggerEnter2D(Collider2D& other) { Blow(other); }

void AirColumn::OnTriggerStay2D(Collider2D& other) { Blow(other); }

Vector2 AirColumn::SpeedChange(Vector2 center, Vector2 half, Vector2 movedAt, Vector2 gravity, float dt) const {
    if (!mColumn || lift <= 0.0f || slowdown <= 0.0f || dt <= 0.0f) return {};
    // The column's frame: its centre, its up (the air's way) and its side, in world units.
    const Transform& t = transform();
    Vector3 c3 = t.TransformPoint({mColumn->offset.x, mColumn->offset.y, 0.0f});
    float angle = t.rotation() * Mathf::Deg2Rad;
    Vector2 up{-std::sin(angle), std::cos(angle)};
    Vector2 side{up.y, -up.x};
    Vector3 scale = t.lossyScale();
    float halfHeight = 0.5f * std::fabs(mColumn->size.y * scale.y);
    float halfWidth = 0.5f * std::fabs(mColumn->size.x * scale.x);

    // The box in that frame: its lowest point along the air and its span across it.
    Vector2 rel{center.x - c3.x, center.y - c3.y};
    float feet = Vector2::Dot(rel, up) - (std::fabs(up.x) * half.x + std::fabs(up.y) * half.y);
    float across = Vector2::Dot(rel, side);
    float reach = std::fabs(side.x) * half.x + std::fabs(side.y) * half.y;
    if (feet > halfHeight) return {};
    float inside = reach > 0.0f ? (std::min(across + reach, halfWidth) - std::max(across - reach, -halfWidth)) / (2.0f * reach)
                                : (std::fabs(across) <= halfWidth ? 1.0f : 0.0f);
    inside = std::clamp(inside, 0.0f, 1.0f);
    if (inside <= 0.0f) return {};

    // The air's speed where the feet are, and the pull toward it: holding the weight,
    // then closing the gap at the grip rate (at most all of it in one step).
    float hoverLine = halfHeight - hoverDepth;
    float airSpeed = lift * std::clamp((hoverLine - feet) / slowdown, -1.0f, 1.0f);
    float grip = std::min(1.0f, 4.0f * lift / slowdown * dt);
    float along = Vector2::Dot(movedAt, up);
    float change = -Vector2::Dot(gravity, up) * dt + grip * (airSpeed - along);
    return up * (inside * change);
}

void AirColumn::Blow(Collider2D& other) {
    if (!blowing() || other.isTrigger) return;
    float dt = Time::fixedDeltaTime();
    Bounds b = other.bounds();
    Vector2 center{b.center.x, b.center.y}, half{b.extents.x, b.extents.y};

    if (auto* c = other.gameObject()->GetComponentInParent<CharacterController>()) {
        if (!c->isActiveAndEnabled() || c->boxCollider() != &other) return;
        if (Character* ch = c->gameObject()->GetComponent<Character>()) {
            CharacterCondition k = ch->conditionState.CurrentState;
            if (k == CharacterCondition::Dead || k == CharacterCondition::Frozen) return;
        }
        // The controller moves a step at the mean of its speeds before and after gravity,
        // so the speed it kept (the one after) is half a step of gravity past its move.
        Vector2 gravity{0.0f, c->gravityActive() ? c->gravity : 0.0f};
        c->AddForce(SpeedChange(center, half, c->Speed() - gravity * (0.5f * dt), gravity, dt));
        return;
    }
    Rigidbody2D* rb = other.attachedRigidbody();
    if (!rb || rb->bodyType != RigidbodyType2D::Dynamic || !rb->body()) return;
    // Once per body: its first solid collider speaks for it.
    for (Collider2D* own : rb->attachedColliders())
        if (own && !own->isTrigger) {
            if (own != &other) return;
            break;
        }
    // Box2D moves a step at the velocity after gravity: the one it kept.
    Vector2 gravity = rb->physicsWorld() ? rb->physicsWorld()->gravity() * rb->gravityScale : Vector2{};
    rb->velocity(rb->velocity() + SpeedChange(center, half, rb->velocity(), gravity, dt));
}

STICKDUO_COMPONENT(AirColumn) { type.Field(FIELD(lift)).Field(FIELD(slowdown)).Field(FIELD(hoverDepth)); }

}  // namespace Engine
