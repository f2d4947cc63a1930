#pragma once
// The 2D physics of one Engine::World, on Box2D. The host makes one per world and adds
// it to the frame:
//
//   World world;
//   PhysicsWorld physics(world);   // binds it: PhysicsWorld::Of(world) finds it
//   world.AddSystem(&physics);
//   ...
//   world.RemoveSystem(&physics);  // before physics goes
//
// Declare it after its world, so that it goes first: the binding is by the world's
// address and is dropped only when the physics world is destroyed.
//
// Components (Rigidbody2D, colliders, HingeJoint2D) find it through Of(*world) when they
// are enabled; the static Physics2D queries use Current(), the physics of
// World::Current(). A component enabled while its world has no physics warns and stays
// out of the simulation until it is enabled again. Destroying the physics world before
// its components is safe: they let go of their Box2D objects and do nothing more.
//
// Each fixed step (FixedStep, before FixedUpdate):
//   1. Field changes are applied, and what code moved is followed: a body whose
//      transform changed teleports (static, dynamic) or is driven there within the step
//      by velocity (kinematic, see Rigidbody2D); colliders whose transform, fields,
//      layer or rigid body changed are rebuilt; joints are made once both bodies exist.
//   2. Box2D steps (velocityIterations, positionIterations). Contact events are only
//      recorded here: no game code runs inside the step.
//   3. Transforms of moving dynamic and kinematic bodies are written from the bodies.
//   4. Trigger pairs are found (see PhysicsEvents).
// AfterFixedUpdate (after FixedUpdate) delivers the trigger exits, enters and stays, then
// the collision enters, to the components of both sides; then each moving body's
// transform records how far the step moved it (Transform::stepMotion), which drawing
// uses to place it between steps.
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/engine/FrameSystem.h"
#include "platform/engine/Vector2.h"
#include "platform/physics/Affine2.h"
#include "platform/physics/PhysicsDebugLine.h"
#include "platform/physics/PhysicsEvents.h"
#include "platform/physics/PhysicsQueries.h"

class b2Body;
class b2Fixture;
class b2Joint;
class b2World;

namespace Engine {

class Collider2D;
class GameObject;
class HingeJoint2D;
class Rigidbody2D;
class Transform;
class World;

class PhysicsWorld : public FrameSystem {
public:
    explicit PhysicsWorld(World& world);
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // The physics bound to `world` (the newest when several were made), or nullptr.
    static PhysicsWorld* Of(const World& world);
    // Of(*World::Current()), or nullptr.
    static PhysicsWorld* Current();

    // Settings.
    Vector2 gravity() const;  // m/s², default (0, -9.81)
    void gravity(Vector2 metresPerSecondSquared);
    bool allowSleep() const;  // resting bodies stop being simulated until touched (default true)
    void allowSleep(bool value);
    int velocityIterations = 8;
    int positionIterations = 3;
    // A kinematic body whose transform moved farther than this in one step (metres)
    // jumps there instead of travelling (a respawn, not a ride).
    float teleportDistance = 1.0f;
    // Whether the drawing module shows CollectDebugLines (the key binding is input's).
    bool debugDraw = false;

    void FixedStep(World& world, float step) override;
    void AfterFixedUpdate(World& world) override;

    // Step 1 above without stepping (Physics2D::SyncTransforms); kinematic bodies keep
    // travelling toward their transforms in the next step.
    void SyncTransforms();

    const PhysicsQueries& queries() const { return *mQueries; }
    // Outlines of every collider (world units) coloured by kind, and joint anchors.
    void CollectDebugLines(std::vector<PhysicsDebugLine>& out) const;

    b2World& box2d() { return *mWorld; }
    World& world() const { return *mOwner; }
    size_t bodyCount() const { return mBodies.size(); }
    size_t colliderCount() const { return mColliders.size(); }
    size_t triggerPairCount() const { return mEvents.triggerPairCount(); }

private:
    friend class Collider2D;
    friend class HingeJoint2D;
    friend class Rigidbody2D;
    class Listener;

    void AddBody(Rigidbody2D* rb);
    void RemoveBody(Rigidbody2D* rb);
    void PlaceBody(Rigidbody2D* rb, Vector2 position, float degrees);
    void AddCollider(Collider2D* c);
    void RemoveCollider(Collider2D* c, bool sendExits);
    void AttachCollider(Collider2D* c, bool keepTouches);
    void DetachCollider(Collider2D* c, bool keepTouches);
    void AddJoint(HingeJoint2D* j);
    void RemoveJoint(HingeJoint2D* j);
    void SyncJoint(HingeJoint2D* j);
    void JointGone(b2Joint* joint);
    void FixtureGone(b2Fixture* fixture);

    void SyncFromTransforms(float step);
    void SyncBody(Rigidbody2D* rb, float step);
    void SyncCollider(Collider2D* c);
    void WriteBack();
    void RecordStepMotion();

    Rigidbody2D* FindRunningBody(const Collider2D* c) const;
    static Affine2 BodyFrame(const Transform& t);

    World* mOwner;
    std::unique_ptr<Listener> mListener;
    std::unique_ptr<b2World> mWorld;
    b2Body* mGround = nullptr;  // the world's anchor for joints without a connected body
    std::unique_ptr<PhysicsQueries> mQueries;
    PhysicsEvents mEvents;
    std::vector<Rigidbody2D*> mBodies;
    // The running bodies by the object that carries them, in the order they started.
    std::unordered_map<const GameObject*, std::vector<Rigidbody2D*>> mRunningBodies;
    std::vector<Collider2D*> mColliders;
    std::vector<HingeJoint2D*> mJoints;
    uint64_t mSeenMatrix = 0;
};

}  // namespace Engine
