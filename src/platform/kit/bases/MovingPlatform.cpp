/*
 * Carries a platform along a list of points, one fixed step at a time. Each step spends a travel
 * budget from mPosition toward mTarget; at a point, Arrive picks the next one through NextIndex or
 * stops the platform. Place then applies the planned position, and only after that are the end
 * listeners told. Direction changes and resets edit the same target, direction and stop flag,
 * which the next step picks up. Start must have run first, since it sets the origin and position
 * that planning works from.
 */
#include "platform/kit/bases/MovingPlatform.h"

#include <array>

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/kit/character/CharacterBindings.h"
#include "platform/kit/character/CharacterController.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/Rigidbody2D.h"

namespace Engine {
namespace {

constexpr float kLandingProbe = 0.1f;  // units above the top where riders are looked for

}  // namespace

MovingPlatform::MovingPlatform() {
    int player = LayerMask::NameToLayer("Player");
    riderLayerMask = player >= 0 ? LayerMask::Of(player) : LayerMask::kEverything;
}

void MovingPlatform::Awake() {
    mBody = GetComponent<Rigidbody2D>();
    // Starting on a landing relies on the authorization gate: MayMove now stays false until
    // CheckLanding, or another caller, sets authorized.
    if (startMovingWhenPlayerIsColliding) scriptActivated = true;
}

// Only a Loop path can start backwards; the other cycle options ignore the Descending setting.
int MovingPlatform::InitialDirection() const {
    return cycleOption == CycleOption::Loop && loopInitialMovementDirection == MovementDirection::Descending ? -1 : 1;
}

void MovingPlatform::Start() {
    Vector3 p = transform().position();
    mOrigin = {p.x, p.y};
    mPosition = mOrigin;
    mDirection = InitialDirection();
    // Heading for the first point: at distance 0 when it is (0, 0), so the first step
    // arrives there and turns toward the next one.
    mTarget = 0;
    mStopped = false;
    mEndReached = false;
    mStarted = true;
}

void MovingPlatform::OnEnable() {
    if (resetPositionWhenPlayerRespawns) {
        EventStartListening();
        mListening = true;
    }
}

void MovingPlatform::OnDisable() {
    // mListening remembers what OnEnable did, so the subscription is removed even if the reset
    // flag was changed in between.
    if (mListening) EventStopListening();
    mListening = false;
    mVelocity = {};
}

void MovingPlatform::OnEngineEvent(const EngineEvent& e) {
    // The flag is tested again because it may have been switched off after subscribing.
    if (e.type == EngineEventType::Respawn && resetPositionWhenPlayerRespawns) ResetPlatform();
}

// Gives the neighbour of a point in direction dir, or -1 past either end of a path that does not
// loop.
int MovingPlatform::NextIndex(int index, int dir) const {
    int n = Count();
    if (n == 0) return -1;
    int next = index + dir;
    // The remainder of a negative number is negative in C++, hence the added n: with 4 points,
    // going back from 0 gives -1, then 3.
    if (cycleOption == CycleOption::Loop) return ((next % n) + n) % n;
    return next >= 0 && next < n ? next : -1;
}

bool MovingPlatform::isMoving() const { return mStarted && Count() > 0 && !mStopped && MayMove(); }

// authorized matters only while scriptActivated is set; otherwise the platform moves freely.
bool MovingPlatform::MayMove() const { return !scriptActivated || authorized; }

// Chooses what follows reaching a point and returns true when the platform stops there. Only the
// last point adds to endsReached; coming back to the first one does not.
bool MovingPlatform::Arrive(int index, int& endsReached) {
    int n = Count();
    if (index == n - 1) ++endsReached;
    // A single point leaves nowhere to go, so the platform rests there whatever the cycle option.
    if (n < 2) {
        mStopped = true;
        mEndReached = true;
        return true;
    }
    switch (cycleOption) {
        case CycleOption::Loop:
            mTarget = NextIndex(index, mDirection);
            return false;
        case CycleOption::BackAndForth:
            // With 3 points, arriving at 2 while going up finds no point 3, so the direction flips
            // and the target becomes 1.
            if (NextIndex(index, mDirection) < 0) mDirection = -mDirection;
            mTarget = NextIndex(index, mDirection);
            return false;
        case CycleOption::OnlyOnce:
        case CycleOption::StopAtBounds:
            if (NextIndex(index, mDirection) < 0) {
                // The target stays on the point where it stands, so SetDirection can later look up
                // the neighbour from there.
                mTarget = index;
                mStopped = true;
                mEndReached = true;
                return true;
            }
            mTarget = NextIndex(index, mDirection);
            return false;
    }
    return false;
}

void MovingPlatform::FixedUpdate() {
    float dt = Time::deltaTime();
    mVelocity = {};
    if (dt <= 0.0f || !mStarted || Count() == 0) return;
    // This comes before the MayMove test so that a landing sets the platform going in the same
    // step.
    if (scriptActivated && !authorized && startMovingWhenPlayerIsColliding) CheckLanding();
    if (mStopped || !MayMove()) return;

    Vector2 from = mPosition;
    // Distance left to travel in this step. At speed 3 and dt 0.02 it is 0.06 units; a point 0.02
    // away leaves 0.04 for the next stretch, so passing a point costs no time.
    float budget = speed * dt;
    int endsReached = 0;
    // A path of points that coincide would loop here for ever: a step passes each point
    // at most a couple of times.
    for (int guard = 2 * Count() + 2; guard > 0 && !mStopped; --guard) {
        // Keeps PointAt from getting an index outside the path, should the points change while the
        // platform runs.
        if (mTarget < 0 || mTarget >= Count()) {
            mStopped = true;
            break;
        }
        Vector2 goal = PointAt(mTarget);
        Vector2 d = goal - mPosition;
        float distance = d.Magnitude();
        if (distance > budget) {
            mPosition += d * (budget / distance);
            break;
        }
        mPosition = goal;
        budget -= distance;
        if (Arrive(mTarget, endsReached)) break;
        if (budget <= 0.0f) break;
    }
    // This is the net movement, not the set speed: going 0.04 forward and 0.02 back within 0.02 s
    // gives 1 unit/s, although speed is 3.
    mVelocity = (mPosition - from) / dt;
    Place(mPosition, false);
    // After the move is planned, so that listeners that send the platform elsewhere
    // act from where it really is.
    for (int i = 0; i < endsReached; ++i) EndReached();
}

void MovingPlatform::Place(Vector2 position, bool teleport) {
    Rigidbody2D* rb = mBody.Get();
    // An enabled body has to be moved through the physics; otherwise the transform is set directly
    // and keeps its z.
    if (rb && rb->isActiveAndEnabled()) {
        if (teleport) rb->Teleport(position);
        else rb->MovePosition(position);
        return;
    }
    Vector3 p = transform().position();
    transform().position({position.x, position.y, p.z});
}

void MovingPlatform::CheckLanding() {
    Collider2D* own = GetComponent<Collider2D>();
    if (!own) return;
    Bounds b = own->bounds();
    std::array<Collider2D*, 8> found{};
    // The probe is a strip as wide as the platform, from its top to 0.1 units above it.
    int n = Physics2D::OverlapBoxNonAlloc({b.center.x, b.max().y + 0.5f * kLandingProbe}, {b.size().x, kLandingProbe},
                                          0.0f, found, riderLayerMask, own, QueryTriggers::Ignore);
    for (int i = 0; i < n; ++i) {
        CharacterController* c = found[static_cast<size_t>(i)]->gameObject()->GetComponentInParent<CharacterController>();
        // Being in the strip is not enough: a character jumping through it is not grounded on this
        // object. Stepping off later does not withdraw the authorization.
        if (c && c->State().IsGrounded && c->StandingOnObject() == gameObject()) {
            authorized = true;
            return;
        }
    }
}

void MovingPlatform::SetDirection(int dir) {
    if (!mStarted || Count() == 0) {
        mDirection = dir;
        return;
    }
    if (dir != mDirection) {
        // Heading for point k from the one behind it: turning back heads for that one.
        if (!mStopped) {
            // Heading for point 2 from 1 and turned back, it now heads for 1. With no point that
            // way, the old target is kept.
            int back = NextIndex(mTarget, dir);
            if (back >= 0) mTarget = back;
        }
        mDirection = dir;
    }
    if (mStopped) {
        // When stopped, mTarget is the point it stands on. At the last of 4 points, direction -1
        // restarts it toward 2, while direction 1 finds nothing and it stays put.
        int next = NextIndex(mTarget, mDirection);
        if (next >= 0) {
            mTarget = next;
            mStopped = false;
        }
    }
}

void MovingPlatform::MoveTowardsEnd() {
    mEndReached = false;
    SetDirection(1);
}

void MovingPlatform::MoveTowardsStart() {
    mEndReached = false;
    SetDirection(-1);
}

void MovingPlatform::ResetEndReached() {
    mEndReached = false;
    // This is where StopAtBounds differs from OnlyOnce: it sets off back the way it came, while
    // OnlyOnce stays stopped.
    if (cycleOption == CycleOption::StopAtBounds && mStopped) SetDirection(-mDirection);
}

void MovingPlatform::ResetPlatform() {
    // Before Start there is no origin to return to.
    if (!mStarted) return;
    mPosition = mOrigin;
    mVelocity = {};
    mDirection = InitialDirection();
    mTarget = 0;
    mStopped = false;
    mEndReached = false;
    // A platform started by landing must wait for a new rider; others keep the authorization they
    // were given.
    if (startMovingWhenPlayerIsColliding) authorized = false;
    Place(mOrigin, true);
}

// Runs code listeners first, skipping empty ones, then the event bound in data.
void MovingPlatform::EndReached() {
    // Copies: a listener may add listeners.
    auto listeners = onEndReached;
    for (auto& f : listeners)
        if (f) f();
    endReachedEvent.Invoke();
}

STICKDUO_ENUM(CycleOption,
              {"BackAndForth", CycleOption::BackAndForth},
              {"Loop", CycleOption::Loop},
              {"OnlyOnce", CycleOption::OnlyOnce},
              {"StopAtBounds", CycleOption::StopAtBounds});

STICKDUO_ENUM(MovementDirection,
              {"Ascending", MovementDirection::Ascending}, {"Descending", MovementDirection::Descending});

STICKDUO_COMPONENT(MovingPlatform) {
    type.Field(FIELD(points))
        .Field(FIELD(speed))
        .Field(FIELD(cycleOption))
        .Field(FIELD(loopInitialMovementDirection))
        .Field(FIELD(scriptActivated))
        .Field(FIELD(authorized))
        .Field(FIELD(startMovingWhenPlayerIsColliding))
        .Field(FIELD(resetPositionWhenPlayerRespawns))
        .Field(FIELD(endReachedEvent))
        .Method("MoveTowardsEnd", &MovingPlatform::MoveTowardsEnd)
        .Method("MoveTowardsStart", &MovingPlatform::MoveTowardsStart)
        .Method("ResetEndReached", &MovingPlatform::ResetEndReached)
        .Method("ResetPlatform", &MovingPlatform::ResetPlatform)
        .Method("AuthorizeMovement", &MovingPlatform::AuthorizeMovement)
        .Method("ForbidMovement", &MovingPlatform::ForbidMovement)
        .Method("ToggleMovementAuthorization", &MovingPlatform::ToggleMovementAuthorization);
        LayerMaskField(type, "riderLayerMask", &MovingPlatform::riderLayerMask);
}

}  // namespace Engine
