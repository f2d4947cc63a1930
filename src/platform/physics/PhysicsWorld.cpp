/*
 * Runs a Box2D world beneath the engine's components and keeps the two in agreement. Rigidbodies,
 * colliders and hinge joints register here, and each gets Box2D objects that point back to it
 * through their user data. FixedStep copies changed transforms and fields into Box2D, steps the
 * world and writes the resulting poses back; AfterFixedUpdate then delivers the recorded events
 * and notes how far each body moved. Pose versions remembered on the components tell a move made
 * by game code from one that WriteBack made itself. Bodies are synced before colliders, and
 * colliders before joints, because each stage relies on the Box2D objects of the one before.
 */
#include "platform/physics/Box2DVectors.h"
#include "platform/physics/PhysicsWorld.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Mathf.h"
#include "platform/engine/World.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/ColliderGeometry.h"
#include "platform/physics/HingeJoint2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/Rigidbody2D.h"

namespace Engine {
namespace {

// The list holds plain pointers and owns nothing: the constructor adds an entry and the destructor
// removes it. Being a function static, it is built on first use, whatever the order of other
// static objects.
std::vector<std::pair<const World*, PhysicsWorld*>>& Registry() {
    static std::vector<std::pair<const World*, PhysicsWorld*>> registry;
    return registry;
}

// The return after the switch covers a value outside the three enumerators, which is treated as
// dynamic.
b2BodyType ToB2(RigidbodyType2D t) {
    switch (t) {
        case RigidbodyType2D::Dynamic: return b2_dynamicBody;
        case RigidbodyType2D::Kinematic: return b2_kinematicBody;
        case RigidbodyType2D::Static: return b2_staticBody;
    }
    return b2_dynamicBody;
}

// The shortest turn from `from` to `to`, radians.
float AngleDelta(float from, float to) {
    // fmod keeps the sign of its first argument, so d lies within one turn either way and a single
    // correction is enough. From 350 to 10 degrees, for example, d is -340 degrees; adding a full
    // turn gives 20, the short way round.
    float d = std::fmod(to - from, Mathf::TwoPi);
    if (d > Mathf::Pi) d -= Mathf::TwoPi;
    if (d < -Mathf::Pi) d += Mathf::TwoPi;
    return d;
}

}  // namespace

// Box2D's callbacks, forwarded: contacts are only recorded (the world is locked while
// they come), filtering follows the layer matrix, and implicit destructions clear the
// components' pointers.
class PhysicsWorld::Listener : public b2ContactListener, public b2ContactFilter, public b2DestructionListener {
public:
    explicit Listener(PhysicsWorld& owner) : mOwner(owner) {}
    void BeginContact(b2Contact* contact) override { mOwner.mEvents.BeginContact(contact); }
    void EndContact(b2Contact* contact) override { mOwner.mEvents.EndContact(contact); }
    bool ShouldCollide(b2Fixture* a, b2Fixture* b) override {
        // Triggers are found by PhysicsEvents, which also sees kinematic-static pairs.
        if (a->IsSensor() || b->IsSensor()) return false;
        // Layers belong to the game object, so both fixtures are traced to their colliders first.
        // Box2D keeps this answer for an existing contact until the fixture is refiltered, which
        // is why SyncFromTransforms and SyncCollider call Refilter when the matrix or a layer
        // changes.
        Collider2D* ca = PhysicsQueries::ColliderOf(a);
        Collider2D* cb = PhysicsQueries::ColliderOf(b);
        if (!ca || !cb) return false;
        return Physics2D::LayersCollide(ca->gameObject()->layer(), cb->gameObject()->layer());
    }
    void SayGoodbye(b2Joint* joint) override { mOwner.JointGone(joint); }
    void SayGoodbye(b2Fixture* fixture) override { mOwner.FixtureGone(fixture); }

private:
    PhysicsWorld& mOwner;
};

PhysicsWorld::PhysicsWorld(World& world) : mOwner(&world) {
    mWorld = std::make_unique<b2World>(b2Vec2(0.0f, -9.81f));
    mListener = std::make_unique<Listener>(*this);
    mWorld->SetContactListener(mListener.get());
    mWorld->SetContactFilter(mListener.get());
    mWorld->SetDestructionListener(mListener.get());
    // A default b2BodyDef gives a static body at the origin with no turn, so its local coordinates
    // equal world coordinates. SyncJoint hinges to it when a joint names no connected body.
    b2BodyDef ground;
    mGround = mWorld->CreateBody(&ground);
    mQueries = std::make_unique<PhysicsQueries>(*mWorld);
    // Starting from the current version spares the first sync a needless refilter of every
    // fixture.
    mSeenMatrix = Physics2D::collisionMatrixVersion();
    Registry().push_back({&world, this});
}

PhysicsWorld::~PhysicsWorld() {
    // Unregister first, so that Of and Current can no longer hand out this world while it is being
    // taken apart.
    std::erase_if(Registry(), [this](const auto& entry) { return entry.second == this; });
    mEvents.Clear();
    // The components can outlive this object, so every pointer they hold into Box2D or to this
    // world is cleared before the b2World frees what it points to.
    for (HingeJoint2D* j : mJoints) {
        j->mJoint = nullptr;
        j->mPhysics = nullptr;
    }
    for (Collider2D* c : mColliders) {
        c->mFixtures.clear();
        c->mOwnBody = nullptr;
        c->mBody = nullptr;
        c->mPhysics = nullptr;
    }
    for (Rigidbody2D* rb : mBodies) {
        // Only a dynamic body's velocity is read back. A kinematic body may be carrying a travel
        // velocity that SyncBody set for one step, while its own velocity is already in the
        // component.
        if (rb->mBody && rb->mBody->GetType() == b2_dynamicBody) {
            rb->mVelocity = V2(rb->mBody->GetLinearVelocity());
            rb->mAngularVelocity = rb->mBody->GetAngularVelocity() * Mathf::Rad2Deg;
        }
        rb->mBody = nullptr;
        rb->mColliders.clear();
        rb->mPhysics = nullptr;
    }
    mWorld->SetContactListener(nullptr);
    mWorld->SetDestructionListener(nullptr);
    mWorld.reset();
}

PhysicsWorld* PhysicsWorld::Of(const World& world) {
    // Searched from the back, so if two physics worlds were registered for the same World, the
    // newer one is found.
    auto& registry = Registry();
    for (auto it = registry.rbegin(); it != registry.rend(); ++it)
        if (it->first == &world) return it->second;
    return nullptr;
}

PhysicsWorld* PhysicsWorld::Current() {
    World* w = World::Current();
    return w ? Of(*w) : nullptr;
}

Vector2 PhysicsWorld::gravity() const { return V2(mWorld->GetGravity()); }

void PhysicsWorld::gravity(Vector2 g) {
    mWorld->SetGravity(B2(g));
    // Sleeping bodies are left out of the simulation and would hang where they are under the new
    // gravity, so the dynamic ones are woken.
    for (b2Body* b = mWorld->GetBodyList(); b; b = b->GetNext())
        if (b->GetType() == b2_dynamicBody) b->SetAwake(true);
}

bool PhysicsWorld::allowSleep() const { return mWorld->GetAllowSleeping(); }

void PhysicsWorld::allowSleep(bool value) { mWorld->SetAllowSleeping(value); }

// The frame has position and rotation but no scale, because a Box2D body has none. Scale therefore
// ends up in the collider's toBody matrix and is built into its shapes.
Affine2 PhysicsWorld::BodyFrame(const Transform& t) {
    Vector3 p = t.position();
    return Affine2::Rigid({p.x, p.y}, t.rotation() * Mathf::Deg2Rad);
}

Rigidbody2D* PhysicsWorld::FindRunningBody(const Collider2D* c) const {
    // By the objects that carry a running body: a collider moved every frame (a spike on
    // its tween) asks this every step, and casting every component up its parents cost
    // more than the rest of the step for it.
    if (mRunningBodies.empty()) return nullptr;
    // The walk starts at the collider's own object and goes up to the root, so the nearest running
    // body wins. Bodies are looked up per object, and one whose mBody is already cleared is passed
    // over.
    for (const Transform* t = &c->transform(); t; t = t->parent()) {
        auto it = mRunningBodies.find(t->gameObject());
        if (it == mRunningBodies.end()) continue;
        for (Rigidbody2D* rb : it->second)
            if (rb->mBody && rb->mPhysics == this) return rb;
    }
    return nullptr;
}

// ---- bodies ----

void PhysicsWorld::AddBody(Rigidbody2D* rb) {
    // A body that already belongs to a physics world is left as it is, so a repeated call does
    // nothing.
    if (rb->mPhysics) return;
    Transform& t = rb->transform();
    Vector3 p = t.position();
    b2BodyDef def;
    def.type = ToB2(rb->bodyType);
    def.position = {p.x, p.y};
    def.angle = t.rotation() * Mathf::Deg2Rad;
    // The starting velocity comes from the component, where RemoveBody and the destructor store a
    // dynamic body's last velocity. A body that is removed and added again thus carries on moving
    // as before. Angular values are degrees in the component and radians in Box2D.
    def.linearVelocity = B2(rb->mVelocity);
    def.angularVelocity = rb->mAngularVelocity * Mathf::Deg2Rad;
    def.linearDamping = std::max(0.0f, rb->drag);
    def.angularDamping = std::max(0.0f, rb->angularDrag);
    def.gravityScale = rb->gravityScale;
    def.fixedRotation = rb->fixedRotation;
    def.enabled = rb->simulated;
    def.userData.pointer = reinterpret_cast<uintptr_t>(rb);
    rb->mPhysics = this;
    rb->mBody = mWorld->CreateBody(&def);
    rb->mApplied = {rb->bodyType, rb->mass, rb->drag, rb->angularDrag, rb->gravityScale, rb->fixedRotation,
                    rb->simulated};
    // The body was just created at this pose, so the version is marked as seen; otherwise the next
    // SyncBody would take it for a move.
    rb->mSeenVersion = t.poseVersion();
    rb->mPoseDriven = false;
    rb->mRestoreVelocity = false;
    rb->mStepStart = p;
    rb->ApplyMass();
    mBodies.push_back(rb);
    mRunningBodies[rb->gameObject()].push_back(rb);

    b2Body* body = rb->mBody;
    // Forces and impulses held by the component while it had no body are applied once, after
    // ApplyMass, since their effect depends on the mass. They are then zeroed so that a later
    // AddBody does not apply them again.
    if (rb->mPendingForce.SqrMagnitude() > 0.0f) body->ApplyForceToCenter(B2(rb->mPendingForce), true);
    if (rb->mPendingImpulse.SqrMagnitude() > 0.0f) body->ApplyLinearImpulseToCenter(B2(rb->mPendingImpulse), true);
    if (rb->mPendingTorque != 0.0f) body->ApplyTorque(rb->mPendingTorque, true);
    if (rb->mPendingAngularImpulse != 0.0f) body->ApplyAngularImpulse(rb->mPendingAngularImpulse, true);
    rb->mPendingForce = {};
    rb->mPendingImpulse = {};
    rb->mPendingTorque = 0.0f;
    rb->mPendingAngularImpulse = 0.0f;

    // Colliders below it that run already now move with it (up to nearer bodies).
    for (size_t i = 0; i < mColliders.size(); ++i) {
        // A collider whose nearest running body is unchanged is skipped, so those under a nearer
        // body stay with it. The others are rebuilt, as their shapes must be expressed in the new
        // body's frame.
        Collider2D* c = mColliders[i];
        if (c->transform().IsChildOf(&t) && FindRunningBody(c) != c->mBody) AttachCollider(c, true);
    }
}

void PhysicsWorld::RemoveBody(Rigidbody2D* rb) {
    if (rb->mPhysics != this || !rb->mBody) return;
    b2Body* body = rb->mBody;
    if (body->GetType() == b2_dynamicBody) {
        rb->mVelocity = V2(body->GetLinearVelocity());
        rb->mAngularVelocity = body->GetAngularVelocity() * Mathf::Rad2Deg;
    }
    // This must come before the colliders are moved: AttachCollider then finds the next body up
    // the parents or makes a static one, and DetachCollider does not recompute the mass of a body
    // about to be destroyed.
    rb->mBody = nullptr;  // no longer found by FindRunningBody
    if (auto it = mRunningBodies.find(rb->gameObject()); it != mRunningBodies.end()) {
        std::erase(it->second, rb);
        if (it->second.empty()) mRunningBodies.erase(it);
    }
    // A copy is needed because DetachCollider erases from rb->mColliders while this loop runs.
    auto colliders = rb->mColliders;
    for (Collider2D* c : colliders) {
        if (c->gameObject()->IsDestroying()) DetachCollider(c, false);  // its own OnDisable follows
        else AttachCollider(c, true);
    }
    rb->mColliders.clear();
    // By now the colliders' fixtures have been destroyed or rebuilt on other bodies. Hinge joints
    // that lose their Box2D joint here stay in mJoints, and SyncJoint makes them again once their
    // bodies run.
    mWorld->DestroyBody(body);  // joints on it go too (JointGone)
    std::erase(mBodies, rb);
    rb->transform().ClearStepMotion();
    rb->mPhysics = nullptr;
}

// Moves the body at once, without travelling. Marking the transform's current version as seen
// keeps the next SyncBody from treating that pose as a fresh move, and clearing mPoseDriven lets
// WriteBack update the transform again. The body must be running, as mBody is used unchecked.
void PhysicsWorld::PlaceBody(Rigidbody2D* rb, Vector2 position, float degrees) {
    rb->mBody->SetTransform(B2(position), degrees * Mathf::Deg2Rad);
    rb->mBody->SetAwake(true);
    rb->mSeenVersion = rb->transform().poseVersion();
    rb->mPoseDriven = false;
}

// ---- colliders ----

void PhysicsWorld::AddCollider(Collider2D* c) {
    if (c->mPhysics) return;
    c->mPhysics = this;
    mColliders.push_back(c);
    AttachCollider(c, false);
}

// The fixtures go first and the events are told last, when the collider is already out of the
// list. sendExits is passed on to ColliderRemoved.
void PhysicsWorld::RemoveCollider(Collider2D* c, bool sendExits) {
    if (c->mPhysics != this) return;
    DetachCollider(c, false);
    std::erase(mColliders, c);
    c->mPhysics = nullptr;
    mEvents.ColliderRemoved(c, sendExits);
}

void PhysicsWorld::DetachCollider(Collider2D* c, bool keepTouches) {
    // The flag is set only around the destruction, because DestroyFixture ends the fixture's
    // contacts immediately and those EndContact calls reach mEvents while it is set. Box2D does
    // not call SayGoodbye for a fixture destroyed directly, so mFixtures is not changed during the
    // loop.
    mEvents.keepTouches(keepTouches);
    for (b2Fixture* f : c->mFixtures) f->GetBody()->DestroyFixture(f);
    mEvents.keepTouches(false);
    c->mFixtures.clear();
    if (c->mOwnBody) {
        mWorld->DestroyBody(c->mOwnBody);
        c->mOwnBody = nullptr;
    }
    if (Rigidbody2D* old = c->mBody) {
        std::erase(old->mColliders, c);
        c->mBody = nullptr;
        // The lost shapes may have counted towards the mass. The check skips a body that
        // RemoveBody is taking down.
        if (old->mBody) old->ApplyMass();
    }
}

// Rebuilds the collider from nothing: old fixtures are dropped, the owning body is looked up
// again, and new fixtures are made on it or on a static body of the collider's own. It serves both
// the first attachment and every later change of shape, material or parent body.
void PhysicsWorld::AttachCollider(Collider2D* c, bool keepTouches) {
    DetachCollider(c, keepTouches);
    Transform& ct = c->transform();
    Rigidbody2D* rb = FindRunningBody(c);
    b2Body* body;
    Affine2 frame;
    if (rb) {
        body = rb->mBody;
        frame = BodyFrame(rb->transform());
    } else {
        Vector3 p = ct.position();
        b2BodyDef def;
        def.type = b2_staticBody;
        def.position = {p.x, p.y};
        def.angle = ct.rotation() * Mathf::Deg2Rad;
        c->mOwnBody = body = mWorld->CreateBody(&def);
        frame = BodyFrame(ct);
    }
    Affine2 local = Affine2::FromTransform(ct);
    // Maps the collider's local space into the unscaled body frame. With a body at (2, 0) and a
    // collider object at (3, 0) with scale 2, neither turned, toBody scales by 2 and shifts by (1,
    // 0).
    Affine2 toBody = frame.Inverse() * local;
    ColliderGeometry geometry;
    // The warning is given once per collider, and not when the object's own scale has collapsed: a
    // scale of (0, 1) has determinant 0, so the collider just gets no shape without a message.
    if (!c->BuildGeometry(toBody, geometry) && !c->mWarnedDegenerate && std::fabs(local.Determinant()) > 1e-8f) {
        Log::Warning("Collider on " + c->gameObject()->Path() +
                     ": its shape is degenerate (a zero size, radius or too few distinct points); it touches nothing");
        c->mWarnedDegenerate = true;
    }
    for (const ColliderGeometry::Piece& piece : geometry.pieces()) {
        // The storage has to last until CreateFixture, which makes its own copy of the shape.
        // Negative density, friction and bounciness are raised to zero below.
        ColliderGeometry::ShapeStorage storage;
        b2FixtureDef fd;
        fd.shape = ColliderGeometry::ToShape(piece, storage);
        fd.density = std::max(0.0f, c->density);
        fd.friction = std::max(0.0f, c->sharedMaterial.friction);
        fd.restitution = std::max(0.0f, c->sharedMaterial.bounciness);
        fd.isSensor = c->isTrigger;
        fd.userData.pointer = reinterpret_cast<uintptr_t>(c);
        c->mFixtures.push_back(body->CreateFixture(&fd));
    }
    // These remembered values are the baseline for SyncCollider, which rebuilds or refilters only
    // when something differs from them.
    c->mBuiltToBody = toBody;
    c->mSeenVersion = ct.poseVersion();
    c->mSeenLayer = c->gameObject()->layer();
    c->RememberFields();
    if (rb) {
        c->mBody = rb;
        rb->mColliders.push_back(c);
        rb->ApplyMass();
        if (body->GetType() != b2_staticBody) body->SetAwake(true);  // a new shape must be simulated
    }
}

// ---- joints ----

void PhysicsWorld::AddJoint(HingeJoint2D* j) {
    if (j->mPhysics) return;
    j->mPhysics = this;
    mJoints.push_back(j);
    // The Box2D joint may not be made yet if a body is not running; each later sync tries again.
    SyncJoint(j);
}

void PhysicsWorld::RemoveJoint(HingeJoint2D* j) {
    if (j->mPhysics != this) return;
    // DestroyJoint does not notify the destruction listener, so the pointer is cleared by hand. A
    // joint that went with its body was already cleared by JointGone.
    if (j->mJoint) mWorld->DestroyJoint(j->mJoint);
    j->mJoint = nullptr;
    std::erase(mJoints, j);
    j->mPhysics = nullptr;
}

void PhysicsWorld::JointGone(b2Joint* joint) {
    if (auto* j = reinterpret_cast<HingeJoint2D*>(joint->GetUserData().pointer)) j->mJoint = nullptr;
}

void PhysicsWorld::FixtureGone(b2Fixture* fixture) {
    // Called when a body is destroyed with fixtures still on it, so that the collider does not
    // keep pointers to freed fixtures.
    if (Collider2D* c = PhysicsQueries::ColliderOf(fixture)) std::erase(c->mFixtures, fixture);
}

// Has two halves: without a Box2D joint it tries to create one, and with one it passes on changed
// limit and motor fields. Anchors, connectedBody and enableCollision are read only at creation, so
// changes to them take effect when the joint is next made.
void PhysicsWorld::SyncJoint(HingeJoint2D* j) {
    if (!j->mJoint) {
        Rigidbody2D* own = j->GetComponent<Rigidbody2D>();
        if (!own) {
            if (!j->mWarned)
                Log::Warning("HingeJoint2D on " + j->gameObject()->Path() +
                             ": needs a Rigidbody2D on the same object; it holds nothing until one is added");
            j->mWarned = true;
            return;
        }
        if (!own->mBody || own->mPhysics != this) return;  // not running yet
        Rigidbody2D* connected = nullptr;
        b2Body* other = mGround;
        // A reference that was once set but whose body is gone differs from no reference: the
        // joint then waits instead of hinging to mGround.
        if (j->connectedBody.LifeBlock()) {
            connected = j->connectedBody.Get();
            if (!connected || !connected->mBody || connected->mPhysics != this) return;  // gone, or not yet running
            if (connected == own) {
                if (!j->mWarned)
                    Log::Warning("HingeJoint2D on " + j->gameObject()->Path() + ": is connected to its own body");
                j->mWarned = true;
                return;
            }
            other = connected->mBody;
        }
        Vector2 worldAnchor = own->transform().TransformPoint(j->anchor);
        // The connected anchor is local to the connected object, or a world point when there is
        // none. Auto-configuration overwrites the field so that both anchors meet at the same
        // world point.
        if (j->autoConfigureConnectedAnchor)
            j->connectedAnchor = connected ? Vector2(connected->transform().InverseTransformPoint(worldAnchor)) : worldAnchor;
        Vector2 worldConnected = connected ? Vector2(connected->transform().TransformPoint(j->connectedAnchor))
                                           : j->connectedAnchor;
        // Anchors go through world space because transforms carry scale and Box2D bodies do not.
        // For an object at the origin with scale 2, anchor (1, 0) is world (2, 0), and
        // localAnchorB becomes (2, 0).
        Affine2 ownFrame = BodyFrame(own->transform());
        Affine2 otherFrame = connected ? BodyFrame(connected->transform()) : Affine2{};
        float ownAngle = own->transform().rotation() * Mathf::Deg2Rad;
        float otherAngle = connected ? connected->transform().rotation() * Mathf::Deg2Rad : 0.0f;

        b2RevoluteJointDef jd;
        jd.bodyA = other;
        jd.bodyB = own->mBody;
        jd.localAnchorA = B2(otherFrame.Inverse().Apply(worldConnected));
        jd.localAnchorB = B2(ownFrame.Inverse().Apply(worldAnchor));
        // Makes the pose at creation the zero of the joint angle, from which limits are measured.
        // With the own body at 30 degrees and the other at 10, the reference is 20 and the joint
        // starts at 0.
        jd.referenceAngle = ownAngle - otherAngle;
        jd.collideConnected = j->enableCollision;
        jd.enableLimit = j->useLimits;
        // Box2D requires the lower limit not to exceed the upper, so swapped fields are put in
        // order: 45 and -45 become -45 to 45.
        jd.lowerAngle = std::min(j->lowerAngle, j->upperAngle) * Mathf::Deg2Rad;
        jd.upperAngle = std::max(j->lowerAngle, j->upperAngle) * Mathf::Deg2Rad;
        jd.enableMotor = j->useMotor;
        jd.motorSpeed = j->motorSpeed * Mathf::Deg2Rad;
        jd.maxMotorTorque = std::max(0.0f, j->maxMotorTorque);
        jd.userData.pointer = reinterpret_cast<uintptr_t>(j);
        j->mJoint = static_cast<b2RevoluteJoint*>(mWorld->CreateJoint(&jd));
        j->mApplied = {j->useLimits, j->lowerAngle, j->upperAngle, j->useMotor, j->motorSpeed, j->maxMotorTorque};
        return;
    }
    b2RevoluteJoint* joint = j->mJoint;
    auto& a = j->mApplied;
    if (j->useLimits != a.useLimits) joint->EnableLimit(j->useLimits);
    if (j->lowerAngle != a.lowerAngle || j->upperAngle != a.upperAngle)
        joint->SetLimits(std::min(j->lowerAngle, j->upperAngle) * Mathf::Deg2Rad,
                         std::max(j->lowerAngle, j->upperAngle) * Mathf::Deg2Rad);
    if (j->useMotor != a.useMotor) joint->EnableMotor(j->useMotor);
    if (j->motorSpeed != a.motorSpeed) joint->SetMotorSpeed(j->motorSpeed * Mathf::Deg2Rad);
    if (j->maxMotorTorque != a.maxMotorTorque) joint->SetMaxMotorTorque(std::max(0.0f, j->maxMotorTorque));
    bool changed = j->useLimits != a.useLimits || j->lowerAngle != a.lowerAngle || j->upperAngle != a.upperAngle;
    // Sleeping bodies would not move to satisfy a new limit, so both are woken.
    if (changed) {
        joint->GetBodyA()->SetAwake(true);
        joint->GetBodyB()->SetAwake(true);
    }
    a = {j->useLimits, j->lowerAngle, j->upperAngle, j->useMotor, j->motorSpeed, j->maxMotorTorque};
}

// ---- the step ----

void PhysicsWorld::SyncTransforms() { SyncFromTransforms(0.0f); }

// A positive step prepares a simulation step of that many seconds; zero is an explicit sync, which
// applies jumps but sets no travel velocities.
void PhysicsWorld::SyncFromTransforms(float step) {
    if (Physics2D::collisionMatrixVersion() != mSeenMatrix) {
        mSeenMatrix = Physics2D::collisionMatrixVersion();
        for (Collider2D* c : mColliders)
            for (b2Fixture* f : c->mFixtures) f->Refilter();
    }
    for (size_t i = 0; i < mBodies.size(); ++i) {
        mBodies[i]->ApplyFields();
        SyncBody(mBodies[i], step);
    }
    for (size_t i = 0; i < mColliders.size(); ++i) SyncCollider(mColliders[i]);
    for (size_t i = 0; i < mJoints.size(); ++i) SyncJoint(mJoints[i]);
}

// Brings a body in line with its transform, then, for a real step only, chooses the velocity it
// will have: travel towards a changed transform, travel towards a requested move, or its own.
void PhysicsWorld::SyncBody(Rigidbody2D* rb, float step) {
    b2Body* body = rb->mBody;
    Transform& t = rb->transform();
    bool kinematic = body->GetType() == b2_kinematicBody;
    if (step > 0.0f) {
        rb->mPoseDriven = false;
        // A requested move replaced the velocity for one step only. It is restored before new
        // requests are handled, so that with a move on every step the saved value stays the body's
        // own velocity and not the previous travel velocity.
        if (rb->mRestoreVelocity) {
            body->SetLinearVelocity(B2(rb->mVelocityBeforeMove));
            body->SetAngularVelocity(rb->mAngularBeforeMove * Mathf::Deg2Rad);
            rb->mRestoreVelocity = false;
        }
    }

    uint64_t version = t.poseVersion();
    if (version != rb->mSeenVersion) {
        Vector3 p = t.position();
        float angle = t.rotation() * Mathf::Deg2Rad;
        b2Vec2 delta = b2Vec2(p.x, p.y) - body->GetPosition();
        // Bodies that are not kinematic always jump to a changed transform; a kinematic one jumps
        // only when farther away than teleportDistance.
        bool jump = !kinematic || delta.Length() > teleportDistance;
        if (jump) {
            body->SetTransform({p.x, p.y}, angle);
            body->SetAwake(true);
            rb->mSeenVersion = version;
        } else if (step > 0.0f) {
            // Travel there during this step, so that riders are carried along.
            body->SetLinearVelocity((1.0f / step) * delta);
            // Velocity is distance over time, so a move of 0.1 units in a step of 0.02 seconds
            // needs 5 units per second. The angle takes the shorter way round.
            body->SetAngularVelocity(AngleDelta(body->GetAngle(), angle) / step);
            body->SetAwake(true);
            rb->mPoseDriven = true;
            rb->mSeenVersion = version;
        }
        // else: an explicit sync leaves a kinematic move for the step.
    }
    // A pose-driven body keeps its travel velocity for this step, and a pending move target stays
    // stored until a step in which the transform does not drive the body.
    if (step <= 0.0f || rb->mPoseDriven || body->GetType() == b2_staticBody) return;

    if (rb->mMoveTarget || rb->mMoveRotation) {
        rb->mVelocityBeforeMove = kinematic ? rb->mVelocity : V2(body->GetLinearVelocity());
        rb->mAngularBeforeMove = kinematic ? rb->mAngularVelocity : body->GetAngularVelocity() * Mathf::Rad2Deg;
        rb->mRestoreVelocity = true;
        // With the body at x = 1, a target of 1.5 and a step of 0.02, the velocity is 25 units per
        // second. The targets are cleared below, so each request lasts one step.
        if (rb->mMoveTarget) body->SetLinearVelocity((1.0f / step) * (B2(*rb->mMoveTarget) - body->GetPosition()));
        if (rb->mMoveRotation)
            body->SetAngularVelocity(AngleDelta(body->GetAngle(), *rb->mMoveRotation * Mathf::Deg2Rad) / step);
        body->SetAwake(true);
        rb->mMoveTarget.reset();
        rb->mMoveRotation.reset();
    } else if (kinematic) {
        // Back to its own velocity after a step that its transform drove.
        b2Vec2 own = B2(rb->mVelocity);
        float ownW = rb->mAngularVelocity * Mathf::Deg2Rad;
        if (body->GetLinearVelocity() != own) body->SetLinearVelocity(own);
        if (body->GetAngularVelocity() != ownW) body->SetAngularVelocity(ownW);
    }
}

void PhysicsWorld::SyncCollider(Collider2D* c) {
    int layer = c->gameObject()->layer();
    // Checked before the early return below, because a layer change leaves the pose and shape
    // alone and needs only new filtering, not new fixtures.
    if (layer != c->mSeenLayer) {
        c->mSeenLayer = layer;
        for (b2Fixture* f : c->mFixtures) f->Refilter();
    }
    Transform& ct = c->transform();
    uint64_t version = ct.poseVersion();
    bool fields = c->FieldsChanged();
    if (version == c->mSeenVersion && !fields) return;
    if (fields) {
        AttachCollider(c, true);
        return;
    }
    c->mSeenVersion = version;
    // A body on the collider's own object is already the nearest possible, so the walk up the
    // parents is skipped.
    Rigidbody2D* want =
        c->mBody && c->mBody->gameObject() == c->gameObject() ? c->mBody : FindRunningBody(c);
    if (want != c->mBody) {
        AttachCollider(c, true);
        return;
    }
    Affine2 frame = want ? BodyFrame(want->transform()) : BodyFrame(ct);
    if (!want && c->mOwnBody) {
        // A collider without a rigid body is a static body that follows its transform.
        b2Vec2 p{frame.tx, frame.ty};
        float angle = ct.rotation() * Mathf::Deg2Rad;
        if (p != c->mOwnBody->GetPosition() || angle != c->mOwnBody->GetAngle()) c->mOwnBody->SetTransform(p, angle);
    }
    // A collider that moves together with its body, or with its own static body, keeps the same
    // toBody and needs no rebuild. A changed scale or a shift relative to the body does alter it.
    // The tolerance absorbs rounding from the matrix product.
    Affine2 toBody = frame.Inverse() * Affine2::FromTransform(ct);
    if (!toBody.NearlyEqual(c->mBuiltToBody)) AttachCollider(c, true);
}

void PhysicsWorld::WriteBack() {
    for (Rigidbody2D* rb : mBodies) {
        b2Body* body = rb->mBody;
        // Sleeping bodies have not moved, and for a pose-driven body the transform is the source,
        // so writing back would overwrite what set the motion.
        if (body->GetType() == b2_staticBody || !body->IsEnabled() || rb->mPoseDriven || !body->IsAwake()) continue;
        Transform& t = rb->transform();
        b2Vec2 p = body->GetPosition();
        Vector3 now = t.position();
        // Box2D has no depth, so z is kept. Position and rotation are written only when they
        // differ.
        if (now.x != p.x || now.y != p.y) t.position({p.x, p.y, now.z});
        float degrees = body->GetAngle() * Mathf::Rad2Deg;
        if (t.rotation() != degrees) t.rotation(degrees);
        // Remember the versions after these writes, or the next sync would take the simulation's
        // own result for an outside move and teleport the body. Attached colliders moved along
        // with it, so theirs are recorded too.
        rb->mSeenVersion = t.poseVersion();
        for (Collider2D* c : rb->mColliders) c->mSeenVersion = c->transform().poseVersion();
    }
}

void PhysicsWorld::FixedStep(World& /*world*/, float step) {
    // The starting position is taken before anything moves, for RecordStepMotion to measure from.
    // Triggers are detected last, after WriteBack, so that they see the poses at the end of the
    // step.
    for (Rigidbody2D* rb : mBodies) rb->mStepStart = rb->transform().position();
    mEvents.BeginStep();
    SyncFromTransforms(step);
    mWorld->Step(step, velocityIterations, positionIterations);
    mEvents.EndStep();
    WriteBack();
    mEvents.DetectTriggers(*mWorld, mColliders);
}

void PhysicsWorld::AfterFixedUpdate(World& /*world*/) {
    // Events recorded during the step are delivered only now, when the world is no longer locked
    // and handlers may change it.
    mEvents.Deliver();
    RecordStepMotion();
}

void PhysicsWorld::RecordStepMotion() {
    // After FixedUpdate, so what moves its body in FixedUpdate (the character controller)
    // is drawn smoothly too. A body its transform drives (a tween, every frame) is drawn
    // where it is; a jump (a respawn, a teleport) is not spread over the next frames.
    for (Rigidbody2D* rb : mBodies) {
        Transform& t = rb->transform();
        if (rb->bodyType == RigidbodyType2D::Static || rb->mPoseDriven) {
            t.ClearStepMotion();
            continue;
        }
        // The whole displacement since FixedStep began, covering both the simulation and later
        // moves by game code.
        const Vector2 motion = Vector2(t.position()) - rb->mStepStart;
        if (motion.Magnitude() > teleportDistance) t.ClearStepMotion();
        else t.stepMotion(motion);
    }
}

// ---- debug view ----

void PhysicsWorld::CollectDebugLines(std::vector<PhysicsDebugLine>& out) const {
    auto line = [&out](b2Vec2 a, b2Vec2 b, Color color) { out.push_back({V2(a), V2(b), color}); };
    for (const b2Body* body = mWorld->GetBodyList(); body; body = body->GetNext()) {
        if (!body->IsEnabled()) continue;
        // The colour follows body type first, then whether a dynamic body is awake; a trigger
        // fixture overrides it below.
        Color bodyColor = body->GetType() == b2_staticBody      ? PhysicsDebugLine::kStatic
                          : body->GetType() == b2_kinematicBody ? PhysicsDebugLine::kKinematic
                          : body->IsAwake()                     ? PhysicsDebugLine::kDynamic
                                                                : PhysicsDebugLine::kSleeping;
        const b2Transform& xf = body->GetTransform();
        for (const b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext()) {
            Color color = f->IsSensor() ? PhysicsDebugLine::kTrigger : bodyColor;
            const b2Shape* shape = f->GetShape();
            switch (shape->GetType()) {
                case b2Shape::e_polygon: {
                    auto* poly = static_cast<const b2PolygonShape*>(shape);
                    // The modulo closes the outline: with 4 vertices, the last line runs from
                    // vertex 3 back to vertex 0.
                    for (int i = 0; i < poly->m_count; ++i)
                        line(b2Mul(xf, poly->m_vertices[i]), b2Mul(xf, poly->m_vertices[(i + 1) % poly->m_count]), color);
                    break;
                }
                case b2Shape::e_circle: {
                    auto* circle = static_cast<const b2CircleShape*>(shape);
                    b2Vec2 c = b2Mul(xf, circle->m_p);
                    // Sixteen chords of 22.5 degrees each approximate the circle.
                    constexpr int kSegments = 16;
                    for (int i = 0; i < kSegments; ++i) {
                        float a0 = Mathf::TwoPi * static_cast<float>(i) / kSegments;
                        float a1 = Mathf::TwoPi * static_cast<float>(i + 1) / kSegments;
                        line(c + circle->m_radius * b2Vec2(std::cos(a0), std::sin(a0)),
                             c + circle->m_radius * b2Vec2(std::cos(a1), std::sin(a1)), color);
                    }
                    line(c, c + circle->m_radius * xf.q.GetXAxis(), color);  // shows its turn
                    break;
                }
                case b2Shape::e_edge: {
                    auto* edge = static_cast<const b2EdgeShape*>(shape);
                    line(b2Mul(xf, edge->m_vertex1), b2Mul(xf, edge->m_vertex2), color);
                    break;
                }
                default:
                    break;
            }
        }
    }
    // Each joint is drawn as body to anchor on both sides, plus a line between the anchors that
    // shows any gap. The ground body's side is left out, as it would draw a long line from the
    // world origin.
    for (b2Joint* j = mWorld->GetJointList(); j; j = j->GetNext()) {
        b2Vec2 a = j->GetAnchorA(), b = j->GetAnchorB();
        if (j->GetBodyA() != mGround) line(j->GetBodyA()->GetPosition(), a, PhysicsDebugLine::kJoint);
        line(a, b, PhysicsDebugLine::kJoint);
        line(j->GetBodyB()->GetPosition(), b, PhysicsDebugLine::kJoint);
    }
}

}  // namespace Engine
