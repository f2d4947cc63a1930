#include "platform/kit/character/CharacterController.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Mathf.h"
#include "platform/engine/Time.h"
#include "platform/engine/World.h"
#include "platform/kit/character/CharacterBindings.h"
#include "platform/kit/character/CharacterCarrySystem.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/RaycastHit2D.h"
#include "platform/physics/Rigidbody2D.h"

namespace Engine {
namespace {

// A support that jumps farther than this between two steps was teleported (a respawn,
// a level reset): the rider is left where it is rather than dragged across the level.
constexpr float kCarryTeleportDistance = 2.0f;
constexpr size_t kHitsPerRay = 4;
// Distance kept from dynamic bodies (crates, seesaws): more than their polygon skins add
// up to, so the solver never sees a contact and never shoves them. Static and kinematic
// bodies have no contacts with the character and are touched flush.
constexpr float kDynamicGap = 0.025f;

float Sign(float v) { return v < 0.0f ? -1.0f : 1.0f; }

// Where ray `i` of `rays` (at least 2) starts along a side of the box running from `lo` to
// `hi`, moved by `shift`: the rays are spread evenly between the side's ends pulled in by
// the skin width, the first at lo + skin, the last at hi - skin.
float RayOrigin(float lo, float hi, float skin, float shift, int i, int rays) {
    return lo + skin + shift + (hi - lo - 2.0f * skin) * static_cast<float>(i) / static_cast<float>(rays - 1);
}

// Degrees between a surface normal and up.
float SurfaceAngle(Vector2 normal) { return std::acos(std::clamp(normal.y, -1.0f, 1.0f)) * Mathf::Rad2Deg; }

}  // namespace

float CharacterController::StopDistance(const RaycastHit2D& hit) const {
    const Rigidbody2D* body = hit.rigidbody();
    return body && body->bodyType == RigidbodyType2D::Dynamic ? skinWidth + kDynamicGap : skinWidth;
}

CharacterController::CharacterController()
    : platformMask(LayerMask::GetMask({"Platforms", "MovingPlatforms", "Player"})),
      oneWayPlatformMask(LayerMask::GetMask({"OneWayPlatforms"})),
      movingPlatformMask(LayerMask::GetMask({"MovingPlatforms"})) {}

CharacterController::~CharacterController() = default;

void CharacterController::Awake() {
    mBox = GetComponent<BoxCollider2D>();
    mBody = GetComponent<Rigidbody2D>();
    if (!mBox)
        Log::Error("CharacterController on \"" + gameObject()->name() +
                   "\" needs a BoxCollider2D on the same object; it will not collide");
    if (!mBody) {
        Log::Warning("CharacterController on \"" + gameObject()->name() +
                     "\" has no Rigidbody2D: add a kinematic one so platforms and triggers see it move");
    } else if (mBody->bodyType != RigidbodyType2D::Kinematic) {
        Log::Warning("CharacterController on \"" + gameObject()->name() +
                     "\": its Rigidbody2D is made kinematic (the controller moves it, not the solver)");
        mBody->bodyType = RigidbodyType2D::Kinematic;
    }
    mStepStart = Position();
}

void CharacterController::OnEnable() {
    mStepStart = Position();
    if (World* w = gameObject()->world()) CharacterCarrySystem::Join(*w, this);
}

void CharacterController::OnDisable() {
    if (World* w = gameObject()->world()) CharacterCarrySystem::Leave(*w, this);
}

Vector2 CharacterController::Position() const {
    Vector3 p = transform().position();
    return {p.x, p.y};
}

CharacterController::Box CharacterController::Bounds() const {
    // From the transform and the box's fields (characters do not turn): the collider's
    // own bounds() builds its whole shape, too slow for a dozen calls a step.
    if (!mBox) {
        Vector2 p = Position();
        return {p, p};
    }
    Vector3 c = transform().TransformPoint({mBox->offset.x, mBox->offset.y, 0.0f});
    Vector3 scale = transform().lossyScale();
    Vector2 half{0.5f * std::fabs(mBox->size.x * scale.x), 0.5f * std::fabs(mBox->size.y * scale.y)};
    return {{c.x - half.x, c.y - half.y}, {c.x + half.x, c.y + half.y}};
}

Collider2D* CharacterController::StandingOn() const { return mHasSupport ? mSupport.Get() : nullptr; }

GameObject* CharacterController::StandingOnObject() const {
    Collider2D* c = StandingOn();
    return c ? c->gameObject() : nullptr;
}

CharacterController* CharacterController::CarrierController() const {
    GameObject* go = StandingOnObject();
    return go ? go->GetComponent<CharacterController>() : nullptr;
}

bool CharacterController::IsRiderOnMe(const Collider2D* c) const {
    if (!c || !mBox) return false;
    auto* other = c->gameObject()->GetComponent<CharacterController>();
    return other && other != this && other->StandingOn() == mBox;
}

void CharacterController::CollisionsOff() {
    mCollisions = false;
    bool wasGrounded = mState.IsGrounded;
    mState = {};
    mState.WasGroundedLastFrame = wasGrounded;
    RememberSupport(nullptr);
}

void CharacterController::ResetController() {
    mSpeed = {};
    mWorldSpeed = {};
    mState = {};
    RememberSupport(nullptr);
    mStepStart = Position();
}

void CharacterController::SetTransformPosition(Vector2 position) {
    Place(position);
    RememberSupport(nullptr);
    mStepStart = position;
    mWorldSpeed = {};
}

void CharacterController::Place(Vector2 position) {
    // Inside a step only the transform moves (the rays read it); the body follows once,
    // at the step's end, since placing a body also looks for its new contacts.
    if (mBody && mBody->body() && !mInStep) {
        mBody->Teleport(position);
    } else {
        Vector3 p = transform().position();
        transform().position({position.x, position.y, p.z});
    }
}

void CharacterController::RememberSupport(Collider2D* support) {
    if (!support) {
        mSupport.Reset();
        mHasSupport = false;
        return;
    }
    mSupport = Ref<Collider2D>(support);
    mSupportLocal = support->transform().InverseTransformPoint(transform().position());
    mHasSupport = true;
}

// ---- the step ----

namespace {

// The nearest hit of a ray that `accept` takes; false when there is none. The caster's
// own collider is never hit, nor any other collider riding on its body (a sensor child).
template <typename Accept>
bool CastRay(Vector2 origin, Vector2 direction, float length, int mask, const Collider2D* self, Accept accept,
             RaycastHit2D& out) {
    std::array<RaycastHit2D, kHitsPerRay> hits;
    int n = Physics2D::RaycastNonAlloc(origin, direction, hits, length, mask, self, QueryTriggers::Ignore);
    const Rigidbody2D* ownBody = self ? self->attachedRigidbody() : nullptr;
    for (int i = 0; i < n; ++i) {
        Collider2D* c = hits[static_cast<size_t>(i)].collider.Get();
        if (c && ownBody && c->attachedRigidbody() == ownBody) continue;
        if (c && accept(*c, hits[static_cast<size_t>(i)])) {
            out = hits[static_cast<size_t>(i)];
            return true;
        }
    }
    return false;
}

}  // namespace

void CharacterController::FixedUpdate() {
    float dt = Time::deltaTime();
    if (dt <= 0.0f) return;
    Vector2 start = Position();
    mStepStart = start;
    bool wasGrounded = mState.IsGrounded;

    if (!mCollisions) {
        if (mGravityActive) mSpeed.y += gravity * dt;
        mSpeed.x = std::clamp(mSpeed.x, -maxVelocity.x, maxVelocity.x);
        mSpeed.y = std::clamp(mSpeed.y, -maxVelocity.y, maxVelocity.y);
        Place(start + mSpeed * dt);
        mState = {};
        mState.WasGroundedLastFrame = wasGrounded;
        mWorldSpeed = mSpeed;
        return;
    }

    // 1-2. Go with the support, and out of platforms that ran into us.
    mCarryBlocked = 0.0f;
    mInStep = true;
    ApplyCarry();
    PushOutOfMovingPlatforms();
    Vector2 from = Position();

    // 3. Gravity, integrated with the mean speed of the step so a jump rises exactly
    // v²/2g whatever the step.
    float vy0 = mSpeed.y;
    if (mGravityActive) mSpeed.y += gravity * dt;
    mSpeed.x = std::clamp(mSpeed.x, -maxVelocity.x, maxVelocity.x);
    mSpeed.y = std::clamp(mSpeed.y, -maxVelocity.y, maxVelocity.y);
    Vector2 delta{mSpeed.x * dt, 0.5f * (vy0 + mSpeed.y) * dt};

    // 4. Resolve the move.
    mState = {};
    mState.WasGroundedLastFrame = wasGrounded;
    mState.IsCollidingLeft = mCarryBlocked < 0.0f;
    mState.IsCollidingRight = mCarryBlocked > 0.0f;
    mSupportCandidate = nullptr;
    mDescending = false;
    float climbAngle = -1.0f;
    if (delta.y < 0.0f && wasGrounded) DescendSlope(delta);
    if (delta.x != 0.0f) MoveHorizontally(delta, climbAngle);
    MoveVertically(delta, climbAngle);
    if (!mState.IsCollidingBelow && wasGrounded && mSpeed.y <= 0.0f) SnapToGround(delta);

    // 5. There, at once.
    mInStep = false;
    Place(from + delta);

    if ((mState.IsCollidingBelow && mSpeed.y < 0.0f) || (mState.IsCollidingAbove && mSpeed.y > 0.0f)) mSpeed.y = 0.0f;
    if ((mState.IsCollidingLeft && mSpeed.x < 0.0f) || (mState.IsCollidingRight && mSpeed.x > 0.0f)) mSpeed.x = 0.0f;

    mState.IsGrounded = mState.IsCollidingBelow;
    mState.JustGotGrounded = mState.IsGrounded && !wasGrounded;
    mState.IsFalling = !mState.IsGrounded && mSpeed.y < 0.0f;
    mState.IsJumping = !mState.IsGrounded && mSpeed.y > 0.0f;
    if (!mState.IsGrounded) mState.SlopeAngle = 0.0f;
    Collider2D* support = mState.IsGrounded ? mSupportCandidate : nullptr;
    mState.OnAMovingPlatform = support && LayerMask::Contains(movingPlatformMask, support->layer());
    RememberSupport(support);
    mWorldSpeed = (Position() - start) / dt;
}

void CharacterController::ApplyCarry() {
    if (!mHasSupport) return;
    Collider2D* support = mSupport.Get();
    if (!support || !support->isActiveAndEnabled()) {
        RememberSupport(nullptr);
        return;
    }
    Vector3 target = support->transform().TransformPoint(mSupportLocal);
    Vector2 now = Position();
    Vector2 d{target.x - now.x, target.y - now.y};
    if (d.SqrMagnitude() < 1e-14f) return;
    if (d.SqrMagnitude() > kCarryTeleportDistance * kCarryTeleportDistance) {
        RememberSupport(nullptr);
        return;
    }
    if (mCollisions && mBox) {
        // A ride into a wall or a ceiling stops there (the rider slides off the support);
        // the support itself and those riding on us never block.
        Box b = Bounds();
        auto notSupportOrRider = [&](const Collider2D& c, const RaycastHit2D& hit) {
            return &c != support && hit.distance > 0.0f && !IsRiderOnMe(&c) &&
                   !(LayerMask::Contains(oneWayPlatformMask, c.layer()) && !LayerMask::Contains(SolidMask(), c.layer()));
        };
        int rays = std::max(2, numberOfHorizontalRays);
        if (d.x != 0.0f) {
            float dir = Sign(d.x);
            float length = std::fabs(d.x) + skinWidth + kDynamicGap;
            float x = dir < 0.0f ? b.min.x + skinWidth : b.max.x - skinWidth;
            for (int i = 0; i < rays; ++i) {
                float y = RayOrigin(b.min.y, b.max.y, skinWidth, 0.0f, i, rays);
                RaycastHit2D hit;
                if (CastRay({x, y}, {dir, 0.0f}, length, SolidMask(), mBox, notSupportOrRider, hit) &&
                    hit.distance - StopDistance(hit) < std::fabs(d.x)) {
                    length = hit.distance;
                    d.x = (hit.distance - StopDistance(hit)) * dir;
                    mCarryBlocked = dir;
                    if (dir < 0.0f) mState.IsCollidingLeft = true;
                    else mState.IsCollidingRight = true;
                }
            }
        }
        if (d.y > 0.0f) {
            int vrays = std::max(2, numberOfVerticalRays);
            float length = d.y + skinWidth + kDynamicGap;
            float y = b.max.y - skinWidth;
            for (int i = 0; i < vrays; ++i) {
                float x = RayOrigin(b.min.x, b.max.x, skinWidth, d.x, i, vrays);
                RaycastHit2D hit;
                if (CastRay({x, y}, {0.0f, 1.0f}, length, SolidMask(), mBox, notSupportOrRider, hit) &&
                    hit.distance - StopDistance(hit) < d.y) {
                    length = hit.distance;
                    d.y = hit.distance - StopDistance(hit);
                }
            }
        }
    }
    Place(now + d);
    mSupportLocal = support->transform().InverseTransformPoint(transform().position());
}

void CharacterController::PushOutOfMovingPlatforms() {
    if (!mBox || movingPlatformMask == 0) return;
    Box b = Bounds();
    Vector2 center = (b.min + b.max) * 0.5f;
    Vector2 size = b.max - b.min - Vector2{skinWidth, skinWidth};
    if (size.x <= 0.0f || size.y <= 0.0f) return;
    std::array<Collider2D*, 4> found{};
    int n = Physics2D::OverlapBoxNonAlloc(center, size, 0.0f, found, movingPlatformMask, mBox, QueryTriggers::Ignore);
    Collider2D* support = StandingOn();
    for (int i = 0; i < n; ++i) {
        Collider2D* c = found[static_cast<size_t>(i)];
        if (c == support || IsRiderOnMe(c) || (mBody && c->attachedRigidbody() == mBody)) continue;
        auto ob = c->bounds();
        // The shortest way out, sideways or up (a platform coming down is not allowed to
        // press us into the ground: it is the platform's business to stop).
        float left = b.max.x - ob.min().x;    // move left by this
        float right = ob.max().x - b.min.x;   // move right by this
        float up = ob.max().y - b.min.y;      // move up by this
        Vector2 push;
        if (up <= left && up <= right) push = {0.0f, up};
        else push = left < right ? Vector2{-left, 0.0f} : Vector2{right, 0.0f};
        if (push.SqrMagnitude() > 1.0f) continue;  // deep inside: not a push, leave it to the rays
        Place(Position() + push);
        b = Bounds();
    }
}

void CharacterController::DescendSlope(Vector2& delta) {
    if (!mBox || delta.x == 0.0f) return;
    Box b = Bounds();
    float dir = Sign(delta.x);
    // From the back corner: that is where the ground is when the slope falls ahead.
    Vector2 origin{dir < 0.0f ? b.max.x - skinWidth : b.min.x + skinWidth, b.min.y + skinWidth};
    float reach = std::fabs(delta.x) * std::tan(maximumSlopeAngle * Mathf::Deg2Rad) + skinWidth - delta.y + skinWidth;
    RaycastHit2D hit;
    auto anyGround = [&](const Collider2D&, const RaycastHit2D& h) { return h.distance > 0.0f; };
    if (!CastRay(origin, {0.0f, -1.0f}, reach, SolidMask() | oneWayPlatformMask, mBox, anyGround, hit)) return;
    float angle = SurfaceAngle(hit.normal);
    if (angle <= 0.01f || angle > maximumSlopeAngle || Sign(hit.normal.x) != dir) return;
    if (hit.distance - skinWidth > std::tan(angle * Mathf::Deg2Rad) * std::fabs(delta.x) + 1e-4f) return;
    float move = std::fabs(delta.x);
    delta.x = std::cos(angle * Mathf::Deg2Rad) * move * dir;
    delta.y = -std::sin(angle * Mathf::Deg2Rad) * move - (hit.distance - skinWidth);
    mState.SlopeAngle = angle;
    mState.IsCollidingBelow = true;
    mSupportCandidate = hit.collider.Get();
    mDescending = true;
}

void CharacterController::SnapToGround(Vector2& delta) {
    // Walking over a crest or down a step no higher than a walkable slope would drop in
    // this step keeps the feet on the ground instead of starting a fall.
    if (!mBox) return;
    Box b = Bounds();
    float reach = std::fabs(delta.x) * std::tan(maximumSlopeAngle * Mathf::Deg2Rad) + skinWidth;
    float y = b.min.y + skinWidth + delta.y;
    int rays = std::max(2, numberOfVerticalRays);
    auto accept = [&](const Collider2D&, const RaycastHit2D& hit) {
        return hit.distance > 0.0f && SurfaceAngle(hit.normal) <= maximumSlopeAngle;
    };
    float best = reach + skinWidth + kDynamicGap;
    RaycastHit2D nearest;
    for (int i = 0; i < rays; ++i) {
        float x = RayOrigin(b.min.x, b.max.x, skinWidth, delta.x, i, rays);
        RaycastHit2D hit;
        if (CastRay({x, y}, {0.0f, -1.0f}, best, SolidMask() | oneWayPlatformMask, mBox, accept, hit)) {
            best = hit.distance;
            nearest = hit;
        }
    }
    if (!nearest) return;
    delta.y -= nearest.distance - StopDistance(nearest);
    mState.IsCollidingBelow = true;
    mState.SlopeAngle = SurfaceAngle(nearest.normal);
    mSupportCandidate = nearest.collider.Get();
}

void CharacterController::MoveHorizontally(Vector2& delta, float& climbAngle) {
    if (!mBox) return;
    Box b = Bounds();
    float dir = Sign(delta.x);
    // Far enough to see a dynamic body within its gap too.
    float length = std::fabs(delta.x) + skinWidth + kDynamicGap;
    float x = dir < 0.0f ? b.min.x + skinWidth : b.max.x - skinWidth;
    int rays = std::max(2, numberOfHorizontalRays);
    Vector2 original = delta;
    auto solid = [&](const Collider2D& c, const RaycastHit2D& hit) {
        return hit.distance > 0.0f && !IsRiderOnMe(&c);
    };
    for (int i = 0; i < rays; ++i) {
        float y = RayOrigin(b.min.y, b.max.y, skinWidth, 0.0f, i, rays);
        RaycastHit2D hit;
        // One-way platforms are not in the mask: they never stop a walk.
        if (!CastRay({x, y}, {dir, 0.0f}, length, SolidMask(), mBox, solid, hit)) continue;
        float angle = SurfaceAngle(hit.normal);
        if (i == 0 && angle <= maximumSlopeAngle) {
            // A slope that starts beyond this step's reach is for a later step.
            if (hit.distance - skinWidth > std::fabs(original.x)) continue;
            if (mDescending) {
                mDescending = false;
                delta = original;
            }
            // Walk flat up to the foot of the slope, then climb with what is left.
            float toSlope = 0.0f;
            if (std::fabs(angle - climbAngle) > 0.01f) {
                toSlope = std::max(0.0f, hit.distance - skinWidth);
                delta.x -= toSlope * dir;
            }
            float move = std::fabs(delta.x);
            float climbY = std::sin(angle * Mathf::Deg2Rad) * move;
            if (delta.y <= climbY) {
                delta.y = climbY;
                delta.x = std::cos(angle * Mathf::Deg2Rad) * move * dir;
                climbAngle = angle;
                mState.IsCollidingBelow = true;
                mState.SlopeAngle = angle;
                mSupportCandidate = hit.collider.Get();
            }
            delta.x += toSlope * dir;
        }
        if (climbAngle < 0.0f || angle > maximumSlopeAngle) {
            float allowed = hit.distance - StopDistance(hit);
            if (allowed > std::fabs(delta.x)) continue;  // not in the way this step
            delta.x = allowed * dir;
            length = hit.distance;
            if (climbAngle >= 0.0f) delta.y = std::tan(climbAngle * Mathf::Deg2Rad) * std::fabs(delta.x);
            if (dir < 0.0f) mState.IsCollidingLeft = true;
            else mState.IsCollidingRight = true;
        }
    }
}

void CharacterController::MoveVertically(Vector2& delta, float climbAngle) {
    if (!mBox) return;
    Box b = Bounds();
    float dir = delta.y > 0.0f ? 1.0f : -1.0f;
    float length = std::fabs(delta.y) + skinWidth + kDynamicGap;
    float y = dir < 0.0f ? b.min.y + skinWidth : b.max.y - skinWidth;
    int rays = std::max(2, numberOfVerticalRays);
    int mask = SolidMask() | (dir < 0.0f ? oneWayPlatformMask : 0);
    auto accept = [&](const Collider2D& c, const RaycastHit2D& hit) {
        if (dir > 0.0f) return !IsRiderOnMe(&c);
        // One-way platforms hold only what comes down onto them from above: a ray that
        // starts inside one is on its way up through it.
        bool oneWay = LayerMask::Contains(oneWayPlatformMask, c.layer()) && !LayerMask::Contains(SolidMask(), c.layer());
        return !(oneWay && hit.distance <= 0.0f);
    };
    for (int i = 0; i < rays; ++i) {
        float x = RayOrigin(b.min.x, b.max.x, skinWidth, delta.x, i, rays);
        RaycastHit2D hit;
        if (!CastRay({x, y}, {0.0f, dir}, length, mask, mBox, accept, hit)) continue;
        float allowed = hit.distance - StopDistance(hit);
        if (allowed > std::fabs(delta.y)) continue;  // not reached this step
        delta.y = allowed * dir;
        length = hit.distance;
        if (climbAngle >= 0.0f && dir > 0.0f)
            delta.x = delta.y / std::tan(climbAngle * Mathf::Deg2Rad) * Sign(delta.x);
        if (dir < 0.0f) {
            mState.IsCollidingBelow = true;
            if (climbAngle < 0.0f) mState.SlopeAngle = SurfaceAngle(hit.normal);
            mSupportCandidate = hit.collider.Get();
        } else {
            mState.IsCollidingAbove = true;
        }
    }
    if (climbAngle >= 0.0f && delta.x != 0.0f) {
        // A change of slope ahead (steeper, gentler, or the top): stop at it this step.
        float xdir = Sign(delta.x);
        float reach = std::fabs(delta.x) + skinWidth;
        Vector2 origin{(xdir < 0.0f ? b.min.x + skinWidth : b.max.x - skinWidth), b.min.y + skinWidth + delta.y};
        RaycastHit2D hit;
        auto solid = [&](const Collider2D& c, const RaycastHit2D& h) { return h.distance > 0.0f && !IsRiderOnMe(&c); };
        if (CastRay(origin, {xdir, 0.0f}, reach, SolidMask(), mBox, solid, hit)) {
            float angle = SurfaceAngle(hit.normal);
            if (std::fabs(angle - climbAngle) > 0.01f) {
                delta.x = (hit.distance - skinWidth) * xdir;
                mState.SlopeAngle = angle;
            }
        }
    }
}

STICKDUO_COMPONENT(CharacterController) { BindControllerFields(type); }

}  // namespace Engine
