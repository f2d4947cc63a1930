#include "platform/kit/bases/PushableBlock.h"

#include <array>

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/kit/character/Character.h"
#include "platform/kit/character/CharacterBindings.h"
#include "platform/kit/character/CharacterController.h"
#include "platform/kit/character/CharacterHorizontalMovement.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/Rigidbody2D.h"

namespace Engine {
namespace {

// The grounded rays start this far OUTSIDE the sides. Box2D's contact skins hold a box up
// on a ledge's corner until its side is about two polygon radii (0.02) past it: with rays
// inside the sides the push stopped the moment the last corner left the ledge, and the
// block hung on the corner for ever instead of dropping off.
constexpr float kCornerReach = 0.05f;
constexpr float kSideMargin = 0.05f;   // the side strips leave this much free at top and bottom

}  // namespace

PushableBlock::PushableBlock() {
    int player = LayerMask::NameToLayer("Player");
    pusherLayerMask = player >= 0 ? LayerMask::Of(player) : LayerMask::kEverything;
}

void PushableBlock::Awake() {
    mBody = GetComponent<Rigidbody2D>();
    mBox = GetComponent<BoxCollider2D>();
    if (!mBody || !mBox)
        Log::Warning("PushableBlock on \"" + gameObject()->Path() +
                     "\" needs a Rigidbody2D and a BoxCollider2D on its object; it cannot be pushed");
}

// Undoes what the block did: a pusher still in Pushing goes to Idle, and a body this block made
// static turns dynamic again. A body that something else made static is left alone.
void PushableBlock::OnDisable() {
    ReleasePusher();
    if (mMadeStatic && mBody && mBody->bodyType == RigidbodyType2D::Static) mBody->bodyType = RigidbodyType2D::Dynamic;
    mMadeStatic = false;
}

void PushableBlock::RefreshCorners() {
    if (!mBox) return;
    Bounds b = mBox->bounds();
    float y = b.min().y + groundedRayOffset;
    bottomLeftCorner = {b.min().x, y};
    bottomRightCorner = {b.max().x, y};
}

Character* PushableBlock::FindPusher(int side, bool& touched) const {
    touched = false;
    BoxCollider2D* box = mBox.Get();
    Bounds b = box->bounds();
    float height = b.size().y - 2.0f * kSideMargin;
    if (height <= 0.0f || pushDetectionDistance <= 0.0f) return nullptr;
    // Centre of the strip, half its width outside the side: with the left side at x = 3 and a
    // distance of 0.1 it is 2.95, so the strip spans 2.9 to 3.
    float x = side < 0 ? b.min().x - 0.5f * pushDetectionDistance : b.max().x + 0.5f * pushDetectionDistance;
    std::array<Collider2D*, 8> found{};
    int n = Physics2D::OverlapBoxNonAlloc({x, b.center.y}, {pushDetectionDistance, height}, 0.0f, found,
                                          pusherLayerMask, box, QueryTriggers::Ignore);
    for (int i = 0; i < n; ++i) {
        Character* ch = found[static_cast<size_t>(i)]->gameObject()->GetComponentInParent<Character>();
        if (!ch || !ch->isActiveAndEnabled()) continue;
        CharacterController* c = ch->controller();
        if (!c || !c->isActiveAndEnabled() || c->StandingOnObject() == gameObject()) continue;
        // Set before the checks on condition and input: an airborne character, or one that isn't
        // pushing, still blocks this side, and Update needs that to decide on the hold.
        touched = true;
        if (ch->conditionState.CurrentState != CharacterCondition::Normal || !c->State().IsGrounded) continue;
        // The walk's input says where the character wants to go; the controller's own
        // speed is zeroed whenever it touches the block.
        float wants = 0.0f;
        if (auto* walk = ch->FindAbility<CharacterHorizontalMovement>()) wants = walk->normalizedHorizontalSpeed();
        else wants = c->Speed().x;
        if ((side < 0 && wants > 0.0f) || (side > 0 && wants < 0.0f)) return ch;
    }
    return nullptr;
}

void PushableBlock::DriveHorizontal(float vx) {
    mDriving = true;
    mDriveX = vx;
    if (Rigidbody2D* rb = mBody.Get(); rb && rb->bodyType == RigidbodyType2D::Dynamic) rb->velocity({vx, rb->velocity().y});
}

void PushableBlock::FixedUpdate() {
    Rigidbody2D* rb = mBody.Get();
    if (mDriving && rb && rb->bodyType == RigidbodyType2D::Dynamic) rb->velocity({mDriveX, rb->velocity().y});
    // The pusher's controller drops its speed when it meets the block; keep it walking
    // with the block through every step, not only the first of the frame.
    if (Character* pusher = currentPusher.Get(); pusher && pushDirection != 0)
        if (CharacterController* c = pusher->controller()) c->SetHorizontalForce(static_cast<float>(pushDirection) * pushSpeed);
}

void PushableBlock::Update() {
    mDriving = false;
    Rigidbody2D* rb = mBody.Get();
    if (!rb || !mBox) return;
    RefreshCorners();

    isGrounded = false;
    float rayLength = groundedRayOffset + groundedRayLength;
    int groundMask = ~pusherLayerMask;
    for (Vector2 corner : {Vector2{bottomLeftCorner.x - kCornerReach, bottomLeftCorner.y},
                           Vector2{bottomRightCorner.x + kCornerReach, bottomRightCorner.y}}) {
        if (Physics2D::Raycast(corner, {0.0f, -1.0f}, rayLength, groundMask, mBox.Get(), QueryTriggers::Ignore)) {
            isGrounded = true;
            break;
        }
    }

    Character* pusher = nullptr;
    int direction = 0;
    bool held = false;
    if (isGrounded) {
        bool touchedLeft = false, touchedRight = false;
        Character* fromLeft = FindPusher(-1, touchedLeft);
        Character* fromRight = FindPusher(+1, touchedRight);
        // Characters against both sides hold it: pushed into the other one, the solver
        // would only shove it along their skins.
        held = touchedLeft && touchedRight && (fromLeft || fromRight);
        if (!held && fromLeft && !fromRight) {
            pusher = fromLeft;
            direction = +1;
        } else if (!held && fromRight && !fromLeft) {
            pusher = fromRight;
            direction = -1;
        }
    }
    if (held && rb->bodyType == RigidbodyType2D::Dynamic) {
        rb->bodyType = RigidbodyType2D::Static;
        mMadeStatic = true;
    } else if (!held && mMadeStatic) {
        if (rb->bodyType == RigidbodyType2D::Static) rb->bodyType = RigidbodyType2D::Dynamic;
        mMadeStatic = false;
    }
    if (rb->bodyType != RigidbodyType2D::Dynamic) {
        pusher = nullptr;
        direction = 0;
    }

    currentPusher = pusher;
    pushDirection = direction;
    if (pusher) {
        DriveHorizontal(static_cast<float>(direction) * pushSpeed);
        mWasPushing = true;
    } else {
        if (mWasPushing && rb->bodyType == RigidbodyType2D::Dynamic) rb->velocity({0.0f, rb->velocity().y});
        mWasPushing = false;
    }
}

void PushableBlock::LateUpdate() {
    Character* pusher = currentPusher.Get();
    // Runs before the new pusher is marked, so when one character takes over from another the
    // former one returns to Idle.
    if (mStatePusher.Get() != pusher) ReleasePusher();
    if (!pusher || pushDirection == 0) return;
    if (CharacterController* c = pusher->controller()) c->SetHorizontalForce(static_cast<float>(pushDirection) * pushSpeed);
    if (setPushingState) {
        pusher->movementState.ChangeState(MovementState::Pushing);
        mStatePusher = pusher;
    }
}

void PushableBlock::ReleasePusher() {
    Character* was = mStatePusher.Get();
    mStatePusher.Reset();
    // A state that has since become something else, such as Jumping, belongs to whoever set it and
    // stays.
    if (was && was->movementState.CurrentState == MovementState::Pushing) was->movementState.ChangeState(MovementState::Idle);
}

STICKDUO_COMPONENT(PushableBlock) {
    type.Field(FIELD(pushSpeed))
        .Field(FIELD(groundedRayOffset))
        .Field(FIELD(groundedRayLength))
        .Field(FIELD(pushDetectionDistance))
        .Field(FIELD(setPushingState));
    LayerMaskField(type, "pusherLayerMask", &PushableBlock::pusherLayerMask);
}

}  // namespace Engine
