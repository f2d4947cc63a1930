/*
 * Keeps a component's body settings and its Box2D body in step. While a body exists, getters read
 * it and setters act on it, after ApplyFields has pushed any edited fields; without one,
 * velocities and forces are stored in members and poses come from the transform. The physics world
 * takes the component in on enable and lets it go on disable or destruction. Angles are degrees on
 * this side and radians in Box2D, so each crossing converts.
 */
#include "platform/physics/Box2DVectors.h"
#include "platform/physics/Rigidbody2D.h"

#include <box2d/box2d.h>

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Mathf.h"
#include "platform/engine/World.h"
#include "platform/physics/PhysicsWorld.h"

namespace Engine {
Rigidbody2D::~Rigidbody2D() {
    if (mPhysics) mPhysics->RemoveBody(this);
}

void Rigidbody2D::OnEnable() {
    World* world = gameObject()->world();
    PhysicsWorld* physics = world ? PhysicsWorld::Of(*world) : nullptr;
    if (!physics) {
        // Warns once per component, however often it is enabled without a physics world.
        if (!mWarnedNoWorld)
            Log::Warning("Rigidbody2D on " + gameObject()->Path() +
                         ": this world has no PhysicsWorld; create one for the world before enabling bodies");
        mWarnedNoWorld = true;
        return;
    }
    physics->AddBody(this);
}

void Rigidbody2D::OnDisable() {
    if (mPhysics) mPhysics->RemoveBody(this);
}

Vector2 Rigidbody2D::velocity() const {
    if (!mBody) return mVelocity;
    b2Vec2 v = mBody->GetLinearVelocity();
    return {v.x, v.y};
}

void Rigidbody2D::velocity(Vector2 v) {
    // Fields go first: a pending change of type makes ApplyFields overwrite mVelocity with the
    // body's current value, which would undo an assignment made before it.
    ApplyFields();
    mVelocity = v;
    // A velocity set by code replaces the one saved before a move, so the saved one must not come
    // back. The angular setter clears the same flag.
    mRestoreVelocity = false;
    if (mBody) mBody->SetLinearVelocity(B2(v));
}

float Rigidbody2D::angularVelocity() const {
    return mBody ? mBody->GetAngularVelocity() * Mathf::Rad2Deg : mAngularVelocity;
}

void Rigidbody2D::angularVelocity(float degreesPerSecond) {
    ApplyFields();
    mAngularVelocity = degreesPerSecond;
    mRestoreVelocity = false;
    if (mBody) mBody->SetAngularVelocity(degreesPerSecond * Mathf::Deg2Rad);
}

Vector2 Rigidbody2D::position() const {
    if (!mBody) return transform().position();
    b2Vec2 p = mBody->GetPosition();
    return {p.x, p.y};
}

float Rigidbody2D::rotation() const { return mBody ? mBody->GetAngle() * Mathf::Rad2Deg : transform().rotation(); }

Vector2 Rigidbody2D::worldCenterOfMass() const {
    if (!mBody) return transform().position();
    b2Vec2 c = mBody->GetWorldCenter();
    return {c.x, c.y};
}

void Rigidbody2D::AddForce(Vector2 force, ForceMode2D mode) {
    ApplyFields();
    // Forces and impulses are summed apart because a force acts over a step and an impulse at
    // once.
    if (!mBody) {
        (mode == ForceMode2D::Force ? mPendingForce : mPendingImpulse) += force;
        return;
    }
    // The `true` wakes a sleeping body, which would otherwise ignore the push.
    if (mode == ForceMode2D::Force) mBody->ApplyForceToCenter(B2(force), true);
    else mBody->ApplyLinearImpulseToCenter(B2(force), true);
}

void Rigidbody2D::AddForceAtPosition(Vector2 force, Vector2 worldPoint, ForceMode2D mode) {
    ApplyFields();
    if (!mBody) {
        // Without a body there is no centre of mass to measure a lever arm from, so just the
        // linear part is kept.
        AddForce(force, mode);
        return;
    }
    if (mode == ForceMode2D::Force) mBody->ApplyForce(B2(force), B2(worldPoint), true);
    else mBody->ApplyLinearImpulse(B2(force), B2(worldPoint), true);
}

void Rigidbody2D::AddTorque(float torque, ForceMode2D mode) {
    ApplyFields();
    if (!mBody) {
        (mode == ForceMode2D::Force ? mPendingTorque : mPendingAngularImpulse) += torque;
        return;
    }
    if (mode == ForceMode2D::Force) mBody->ApplyTorque(torque, true);
    else mBody->ApplyAngularImpulse(torque, true);
}

// Stores the target and moves nothing yet; a second call before the next step replaces the first.
void Rigidbody2D::MovePosition(Vector2 worldPosition) { mMoveTarget = worldPosition; }

void Rigidbody2D::MoveRotation(float degrees) { mMoveRotation = degrees; }

void Rigidbody2D::Teleport(Vector2 worldPosition) { Teleport(worldPosition, rotation()); }

void Rigidbody2D::Teleport(Vector2 worldPosition, float degrees) {
    ApplyFields();
    Vector3 p = transform().position();
    // Physics is flat, so the object's depth is carried over unchanged.
    transform().position({worldPosition.x, worldPosition.y, p.z});
    transform().rotation(degrees);
    // A move still waiting would pull the body away from the place it has just jumped to.
    mMoveTarget.reset();
    mMoveRotation.reset();
    if (mBody && mPhysics) mPhysics->PlaceBody(this, worldPosition, degrees);
}

bool Rigidbody2D::IsAwake() const { return mBody && mBody->IsAwake(); }

void Rigidbody2D::WakeUp() {
    if (mBody) mBody->SetAwake(true);
}

void Rigidbody2D::Sleep() {
    if (mBody) mBody->SetAwake(false);
}

bool Rigidbody2D::FieldsChanged() const {
    return bodyType != mApplied.bodyType || mass != mApplied.mass || drag != mApplied.drag ||
           angularDrag != mApplied.angularDrag || gravityScale != mApplied.gravityScale ||
           fixedRotation != mApplied.fixedRotation || simulated != mApplied.simulated;
}

// Cheap to call from every setter, since it returns at once when no field differs from mApplied.
// Without a body it leaves mApplied alone.
void Rigidbody2D::ApplyFields() {
    if (!mBody || !FieldsChanged()) return;
    if (bodyType != mApplied.bodyType) {
        b2BodyType type = bodyType == RigidbodyType2D::Dynamic     ? b2_dynamicBody
                          : bodyType == RigidbodyType2D::Kinematic ? b2_kinematicBody
                                                                   : b2_staticBody;
        mBody->SetType(type);
        // Read after SetType, because Box2D zeroes the velocities of a body that becomes static
        // and the stored copies must agree.
        b2Vec2 v = mBody->GetLinearVelocity();
        mVelocity = {v.x, v.y};  // a kinematic body keeps moving as it was
        mAngularVelocity = mBody->GetAngularVelocity() * Mathf::Rad2Deg;
        mBody->SetAwake(type != b2_staticBody);
    }
    mBody->SetGravityScale(gravityScale);
    // A negative damping would speed the body up, so it counts as 0.
    mBody->SetLinearDamping(drag > 0.0f ? drag : 0.0f);
    mBody->SetAngularDamping(angularDrag > 0.0f ? angularDrag : 0.0f);
    if (fixedRotation != mBody->IsFixedRotation()) mBody->SetFixedRotation(fixedRotation);
    if (simulated != mBody->IsEnabled()) mBody->SetEnabled(simulated);
    // Records the raw fields, not the corrected ones: with drag -1 the body gets 0 but mApplied
    // keeps -1, so the next call sees no change.
    mApplied = {bodyType, mass, drag, angularDrag, gravityScale, fixedRotation, simulated};
    // Comes last because SetType and SetFixedRotation make Box2D recompute the mass from the
    // fixtures, which discards the mass set here.
    ApplyMass();
}

// Scales what the fixtures give to the wanted mass and keeps their centre. Fixtures of 4 kg with
// inertia 2 and a `mass` of 1 give k = 0.25, so the body gets 1 kg and inertia 0.5.
void Rigidbody2D::ApplyMass() {
    if (!mBody || mBody->GetType() != b2_dynamicBody) return;
    float m = mass;
    // Written as a negation so that NaN is caught along with zero and negative values.
    if (!(m > 0.0f)) {
        if (!mWarnedMass)
            Log::Warning("Rigidbody2D on " + gameObject()->Path() + ": mass " + std::to_string(mass) +
                         " is not positive; using 0.0001 kg");
        mWarnedMass = true;
        m = 1e-4f;
    }
    // Starts again from the fixtures, so that repeated calls do not scale an already scaled mass.
    mBody->ResetMassData();
    b2MassData md;
    mBody->GetMassData(&md);
    if (md.mass > 0.0f) {
        float k = m / md.mass;
        md.mass = m;
        md.I *= k;
    } else {
        // No fixture gives any mass, so all of it sits at the body's origin. Zero inertia means
        // torques do not turn it.
        md.mass = m;
        md.center.SetZero();
        md.I = 0.0f;
    }
    mBody->SetMassData(&md);
}

STICKDUO_ENUM(RigidbodyType2D,
              {"Dynamic", RigidbodyType2D::Dynamic},
              {"Kinematic", RigidbodyType2D::Kinematic},
              {"Static", RigidbodyType2D::Static});

// These are the seven fields that Applied, FieldsChanged and ApplyFields handle; a new one has to
// be added there too to take effect on a running body.
STICKDUO_COMPONENT(Rigidbody2D) {
    type.Field(FIELD(bodyType))
        .Field(FIELD(mass))
        .Field(FIELD(drag))
        .Field(FIELD(angularDrag))
        .Field(FIELD(gravityScale))
        .Field(FIELD(fixedRotation))
        .Field(FIELD(simulated));
}

}  // namespace Engine
