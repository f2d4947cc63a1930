/*
 * Each frame this settles whether the crate is locked, left to the kit's pushing, or driven by the
 * player on top. The kit's step runs first, then two side rays test for a squeeze, and only an
 * unsqueezed crate looks for a rider. The driver and its side are kept from one frame to the next,
 * so a drive begun at a wall can outlast the contact. Disabling the crate clears that state and
 * undoes a lock made here.
 */
#include "level/StickmanPushable.h"

#include <array>

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/kit/character/Character.h"
#include "platform/kit/character/CharacterController.h"
#include "platform/kit/character/CharacterHorizontalMovement.h"
#include "platform/kit/managers/SoundManager.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/Rigidbody2D.h"

using namespace Engine;

namespace {

// How far below the block's top a character's feet may be and still count as on top
// (the controller keeps its feet a skin above a dynamic body).
constexpr float kOnTopTolerance = 0.05f;

}  // namespace

void StickmanPushable::Awake() {
    PushableBlock::Awake();
    // References set in the level data are kept. If either is still empty after this, Update does
    // the kit's step and nothing more.
    if (!rigidbody2D) rigidbody2D = GetComponent<Rigidbody2D>();
    if (!collider2D) collider2D = GetComponent<BoxCollider2D>();
}

void StickmanPushable::Update() {
    PushableBlock::Update();
    Rigidbody2D* rb = rigidbody2D.Get();
    BoxCollider2D* box = collider2D.Get();
    if (!rb || !box) return;

    // This judges by the pusher as the kit's step has just left it. It comes before the squeeze
    // test, whose branch stops the loop again.
    UpdateSlideSound();

    Bounds b = box->bounds();
    const float y = b.min().y + groundedRayOffset;
    bottomLeftCorner = {b.min().x, y};
    bottomRightCorner = {b.max().x, y};

    // The rays start at the collider's side edges, so a crate spanning x 2 to 3 tests 1.85 to 2 on
    // the left and 3 to 3.15 on the right.
    const bool left = static_cast<bool>(
        Physics2D::Raycast(bottomLeftCorner, {-1.0f, 0.0f}, kSqueezeRay, pusherLayerMask, box, QueryTriggers::Ignore));
    const bool right = static_cast<bool>(
        Physics2D::Raycast(bottomRightCorner, {1.0f, 0.0f}, kSqueezeRay, pusherLayerMask, box, QueryTriggers::Ignore));
    mSqueezed = left && right;
    if (mSqueezed) {
        // The flag is set only when the type really changes here. A body that was already static
        // for another reason is therefore not turned dynamic by OnDisable.
        if (rb->bodyType != RigidbodyType2D::Static) {
            rb->bodyType = RigidbodyType2D::Static;
            mMadeStatic = true;
        }
        // The early return skips the rider step, so its results are cleared here. Otherwise
        // rider() would report an old rider, and a remembered driver could resume the drive after
        // the squeeze without touching a wall.
        currentPusher.Reset();
        pushDirection = 0;
        StopSlideSound();
        mRider.Reset();
        mDriver.Reset();
        mDriveSide = 0;
        return;
    }
    // This runs on every unsqueezed frame, so setting the body static from elsewhere does not last
    // while this component updates.
    rb->bodyType = RigidbodyType2D::Dynamic;
    mMadeStatic = false;

    Character* rider = FindRider(*box);
    mRider = rider;
    // An AI on top is still reported by rider(), but it ends any drive and leaves the velocity as
    // the kit's step set it.
    if (!rider || rider->characterType != CharacterType::Player) {
        mDriver.Reset();
        mDriveSide = 0;
        return;
    }
    const CharacterController* c = rider->controller();
    const auto* walk = rider->FindAbility<CharacterHorizontalMovement>();
    const float input = walk ? walk->horizontalMovement() : 0.0f;
    // Only the sign of the input is kept for comparison with the last frame, so a change from 0.4
    // to 1 keeps the drive while a change to -0.4 needs a wall again.
    const int side = input > 0.0f ? 1 : (input < 0.0f ? -1 : 0);
    const bool grounded = c && c->State().IsGrounded;
    const bool atWall = grounded && (c->State().IsCollidingLeft || c->State().IsCollidingRight);
    // The crate carries its rider: driven out from under it, it takes the rider off the
    // wall for a step or two until the walk catches up. The drive holds while the same
    // rider keeps walking the same way.
    const bool driving = atWall || (side != 0 && grounded && mDriver.Get() == rider && side == mDriveSide);
    // With no input nothing is remembered, even at a wall, so letting go ends the drive.
    if (driving && side != 0) {
        mDriver = rider;
        mDriveSide = side;
    } else {
        mDriver.Reset();
        mDriveSide = 0;
    }
    // The vertical speed is cleared as well, on each frame a player rides.
    rb->velocity({0.0f, 0.0f});
    // kRideSpeed is negative, so the crate goes against the walk: input 1 gives -4.5 and input
    // -0.5 gives 2.25. Without a drive the 0 holds the crate still under its rider.
    DriveHorizontal(driving ? kRideSpeed * input : 0.0f);
}

Character* StickmanPushable::FindRider(const BoxCollider2D& box) const {
    const Bounds b = box.bounds();
    const Vector3 at = transform().position();
    std::array<RaycastHit2D, 4> hits{};
    const int n = Physics2D::BoxCastNonAlloc({at.x, at.y}, {b.size().x, b.size().y}, 0.0f, {0.0f, 1.0f}, hits,
                                             b.size().y, pusherLayerMask, &box, QueryTriggers::Ignore);
    // At most four hits fit the array, and the first that passes both tests wins. With the crate's
    // top at y 1, a collider whose bottom is at 0.97 counts as on top, while one at 0.9 is below
    // the 0.95 limit and is skipped.
    for (int i = 0; i < n; ++i) {
        Collider2D* c = hits[static_cast<size_t>(i)].collider.Get();
        if (!c) continue;
        // A stickman against a side touches the cast box too: only one above the top rides.
        if (c->bounds().min().y < b.max().y - kOnTopTolerance) continue;
        // The character may sit on a parent of the collider's object. A collider with no character
        // above it does not end the search.
        if (Character* ch = c->gameObject()->GetComponentInParent<Character>()) return ch;
    }
    return nullptr;
}

void StickmanPushable::UpdateSlideSound() {
    if (!currentPusher) {
        StopSlideSound();
        return;
    }
    if (mSoundAsked) return;
    // Set before the manager and the clip are checked, so a missing manager or an empty soundFX
    // also uses up this push's one request.
    mSoundAsked = true;
    if (SoundManager* sound = SoundManager::Instance(); sound && !soundFX.empty())
        audioSource = sound->PlayPositional(soundFX, transform().position(), kSoundRange, true, 1.0f);
}

// This is called on every frame without a pusher. A handle of 0 skips the sound manager, and
// clearing the flag lets the next push ask again.
void StickmanPushable::StopSlideSound() {
    if (audioSource != 0)
        if (SoundManager* sound = SoundManager::Existing()) sound->StopLoopingSound(audioSource);
    audioSource = 0;
    mSoundAsked = false;
}

void StickmanPushable::OnDisable() {
    PushableBlock::OnDisable();
    StopSlideSound();
    if (mMadeStatic)
        if (Rigidbody2D* rb = rigidbody2D.Get(); rb && rb->bodyType == RigidbodyType2D::Static)
            rb->bodyType = RigidbodyType2D::Dynamic;
    mMadeStatic = false;
    mSqueezed = false;
    mRider.Reset();
    mDriver.Reset();
    mDriveSide = 0;
}

STICKDUO_COMPONENT(StickmanPushable, "PushableBlock") {
    type.Field(FIELD(rigidbody2D))
        .Field(FIELD(collider2D))
        .Field(FIELD(soundFX));
}
