#include "platform/kit/bases/JumpPad.h"

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/kit/character/Character.h"
#include "platform/kit/character/CharacterController.h"
#include "platform/kit/feedback/FeedbackPlayer.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Rigidbody2D.h"

namespace Engine {
namespace {

constexpr float kFeetSlop = 0.05f;  // units: feet resting on the pad's base may sit this far below its area

}  // namespace

void JumpPad::OnTriggerEnter2D(Collider2D& other) { Launch(other, true); }

void JumpPad::OnTriggerStay2D(Collider2D& other) { Launch(other, false); }

bool JumpPad::Launch(Collider2D& other, bool entering) {
    if (!isActiveAndEnabled()) return false;
    // The pad's trigger area (its object may also hold the solid base).
    Collider2D* area = nullptr;
    for (const auto& component : gameObject()->components())
        if (auto* c = dynamic_cast<Collider2D*>(component.get()); c && c->isTrigger) {
            area = c;
            break;
        }
    // From above: the feet are not below the area (a head rising into it from below is).
    float bottom = (area ? area->bounds().min().y : transform().position().y) - kFeetSlop;

    if (auto* c = other.gameObject()->GetComponentInParent<CharacterController>()) {
        if (!c->isActiveAndEnabled()) return false;
        // Only the controller's own box: a character's sensors would launch it twice.
        if (c->boxCollider() && c->boxCollider() != &other) return false;
        if (Character* ch = c->gameObject()->GetComponent<Character>()) {
            CharacterCondition k = ch->conditionState.CurrentState;
            if (k == CharacterCondition::Dead || k == CharacterCondition::Frozen) return false;
        }
        // From above: landing or standing, never while going up (launched already). From
        // below: on entering only, or every step of the rise would launch again.
        bool fromAbove = other.bounds().min().y >= bottom;
        if (fromAbove ? c->Speed().y > 0.0f : !(jumpFromBelow && entering)) return false;
        c->SetVerticalForce(jumpForce);
        if (Character* ch = c->gameObject()->GetComponent<Character>())
            ch->movementState.ChangeState(MovementState::Jumping);
    } else {
        Rigidbody2D* rb = other.attachedRigidbody();
        if (!rb || rb->bodyType != RigidbodyType2D::Dynamic) return false;
        bool fromAbove = other.bounds().min().y >= bottom;
        if (fromAbove ? rb->velocity().y > 0.0f : !(jumpFromBelow && entering)) return false;
        rb->velocity({rb->velocity().x, jumpForce});
    }
    if (FeedbackPlayer* f = jumpFeedbacks.Get()) f->PlayFeedbacks(transform().position());
    jumpEvent.Invoke();
    return true;
}

STICKDUO_COMPONENT(JumpPad) {
    type.Field(FIELD(jumpForce))
        .Field(FIELD(jumpFromBelow))
        .Field(FIELD(jumpFeedbacks))
        .Field(FIELD(jumpEvent));
}

}  // namespace Engine
