/*
 * Tilts a board by the riders standing on it and lets it drop to a limit when it is empty. Enter
 * and exit events keep a count of riders, stay events turn the board by each rider's distance from
 * the middle, and Update lets it fall only while the count is zero. Both paths write through
 * SetAngle, which holds the limits and the arrival sound. Riders at equal distances on opposite
 * sides cancel out.
 */
#include "objects/Seesaw.h"

#include <algorithm>
#include <cmath>

#include "objects/PlatformRider.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/kit/managers/SoundManager.h"

using namespace Engine;

namespace {

// Within this of a limit the board rests on it (float steps of 0.1 never land exactly).
constexpr float kSeesawAtLimit = 1e-4f;

// Wraps into (-180, 180], so that a stored 350 compares with the limits as -10; -180 becomes 180.
float SignedDegrees(float degrees) {
    float a = std::fmod(degrees, 360.0f);
    if (a <= -180.0f) a += 360.0f;
    else if (a > 180.0f) a -= 360.0f;
    return a;
}

}  // namespace

Collider2D* Seesaw::Board() const {
    for (Collider2D* c : gameObject()->GetComponents<Collider2D>())
        if (!c->isTrigger) return c;
    return nullptr;
}

void Seesaw::Awake() {
    mBoard = Board();
    if (mBoard) {
        mLeftBound = mBoard->bounds().min().x;
        mRightBound = mBoard->bounds().max().x;
    }
    mCollisionCount = 0;
}

float Seesaw::Angle() const { return SignedDegrees(transform().localRotation()); }

void Seesaw::SetAngle(float angle) {
    const float before = Angle();
    const float a = std::clamp(SignedDegrees(angle), -angleLimit, angleLimit);
    if (a == transform().localRotation()) return;  // at rest: the body is left alone
    transform().localRotation(a);
    // The sound needs a move from off the limit onto it, so a board pressed against its limit
    // stays silent.
    const bool arrived = std::fabs(std::fabs(a) - angleLimit) < kSeesawAtLimit &&
                         std::fabs(std::fabs(before) - angleLimit) >= kSeesawAtLimit;
    if (arrived && !limitSound.empty())
        if (SoundManager* sound = SoundManager::Instance())
            sound->PlayPositional(limitSound, transform().position(), 20.0f, false, 1.0f);
}

void Seesaw::OnTriggerEnter2D(Collider2D& other) {
    if (IsPlatformRider(other)) ++mCollisionCount;
}

void Seesaw::OnTriggerExit2D(Collider2D& other) {
    if (IsPlatformRider(other)) mCollisionCount = std::max(0, mCollisionCount - 1);
}

void Seesaw::OnTriggerStay2D(Collider2D& other) {
    // The bounds test also guards the division below against a board of no width.
    if (!mBoard || !IsPlatformRider(other) || !(mRightBound > mLeftBound)) return;
    const Vector3 at = other.transform().position();
    const Vector2 nearest = mBoard->ClosestPoint(Vector2(at.x, at.y));
    if (!(at.y > nearest.y - 0.1f)) return;  // under the board
    // Maps the board to -1..1: with bounds -2 and 2, x = 1 gives 0.5, so a smoothness of 0.3 turns
    // it by -0.15 degrees.
    const float side = (at.x - mLeftBound) / (mRightBound - mLeftBound) * 2.0f - 1.0f;
    SetAngle(Angle() - side * smoothness);
}

void Seesaw::Update() {
    float a = std::clamp(Angle(), -angleLimit, angleLimit);
    if (mCollisionCount == 0 && std::fabs(a) < angleLimit - kSeesawAtLimit)
        a = std::clamp(a + (a >= 0.0f ? kFallPerFrame : -kFallPerFrame), -angleLimit, angleLimit);
    SetAngle(a);
}

STICKDUO_COMPONENT(Seesaw) {
    type.Field(FIELD(angleLimit))
        .Field(FIELD(smoothness))
        .Field(FIELD(limitSound))
        .Check([](Seesaw& s, LoadContext& ctx) {
            bool board = false, trigger = false;
            for (Collider2D* c : s.gameObject()->GetComponents<Collider2D>()) (c->isTrigger ? trigger : board) = true;
            ctx.field = "colliders";
            if (!board || !trigger) ctx.Fail("a seesaw needs its board (a solid collider) and a trigger over it");
            ctx.field = "angleLimit";
            // Written as a negated range so that NaN is refused too.
            if (!(s.angleLimit >= 0.0f && s.angleLimit < 180.0f)) ctx.Fail("must be 0 to 180 degrees");
        });
}
