#pragma once
// A body that the physics world moves: its object's transform follows it, and the
// colliders on the object and its children (down to the next rigid body) move with it.
//
// Types:
// - Dynamic: moved by gravity, forces and contacts. Setting its transform by code
//   teleports it (its velocity stays).
// - Kinematic: moved only by its velocity, MovePosition or its transform. A transform
//   moved by code (a tween) is reached within one step by velocity, so that what stands
//   on the body is carried; a move longer than PhysicsWorld::teleportDistance, or
//   Teleport(), jumps instead. It pushes dynamic bodies and is not pushed back.
// - Static: does not move except when its transform is set (teleport).
//
// Fields are data, read when the body is created (OnEnable); changed later they take
// effect at the next fixed step, or at once when any method below is called. The body
// exists while the component is active and enabled; velocities and forces given before
// that are kept and applied when it is created.
// Units: metres, seconds, kilograms, degrees (angles and angular velocities).
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Vector2.h"

class b2Body;

namespace Engine {

class Collider2D;
class PhysicsWorld;

enum class RigidbodyType2D { Dynamic, Kinematic, Static };
// Force: newtons over the next step. Impulse: newton-seconds at once (a change of
// momentum).
enum class ForceMode2D { Force, Impulse };

class Rigidbody2D : public Component {
public:
    RigidbodyType2D bodyType = RigidbodyType2D::Dynamic;
    float mass = 1.0f;           // kg (dynamic bodies); spread over the colliders by area × density
    float drag = 0.0f;           // linear damping, 1/s
    float angularDrag = 0.05f;   // angular damping, 1/s
    float gravityScale = 1.0f;   // multiplies the world's gravity
    bool fixedRotation = false;  // contacts and torques never turn it
    bool simulated = true;       // false: the body and its colliders leave the simulation and queries

    ~Rigidbody2D() override;
    void OnEnable() override;
    void OnDisable() override;

    Vector2 velocity() const;  // m/s
    void velocity(Vector2 v);
    float angularVelocity() const;  // degrees/s, counter-clockwise
    void angularVelocity(float degreesPerSecond);
    // Where the body is (its centre of rotation, the object's position), world.
    Vector2 position() const;
    float rotation() const;  // degrees
    // Centre of mass, world.
    Vector2 worldCenterOfMass() const;

    void AddForce(Vector2 force, ForceMode2D mode = ForceMode2D::Force);
    void AddForceAtPosition(Vector2 force, Vector2 worldPoint, ForceMode2D mode = ForceMode2D::Force);
    void AddTorque(float torque, ForceMode2D mode = ForceMode2D::Force);  // N·m, or N·m·s for Impulse

    // Moves a kinematic (or dynamic) body to the pose during the next step, by velocity,
    // so that it pushes and carries what it meets; its velocity before the move returns
    // after it.
    void MovePosition(Vector2 worldPosition);
    void MoveRotation(float degrees);
    // Jumps to the pose now (body and transform) without sweeping through anything.
    void Teleport(Vector2 worldPosition);
    void Teleport(Vector2 worldPosition, float degrees);

    bool IsAwake() const;
    void WakeUp();
    void Sleep();
    bool isKinematic() const { return bodyType == RigidbodyType2D::Kinematic; }

    // The colliders attached to this body now.
    const std::vector<Collider2D*>& attachedColliders() const { return mColliders; }
    // The Box2D body; nullptr while the component is not running in a physics world.
    b2Body* body() const { return mBody; }
    PhysicsWorld* physicsWorld() const { return mPhysics; }

private:
    friend class PhysicsWorld;

    void ApplyFields();
    void ApplyMass();
    bool FieldsChanged() const;

    PhysicsWorld* mPhysics = nullptr;
    b2Body* mBody = nullptr;
    std::vector<Collider2D*> mColliders;
    uint64_t mSeenVersion = 0;  // transform pose version the body matches
    struct Applied {
        RigidbodyType2D bodyType = RigidbodyType2D::Dynamic;
        float mass = 1.0f, drag = 0.0f, angularDrag = 0.05f, gravityScale = 1.0f;
        bool fixedRotation = false, simulated = true;
    } mApplied;

    // Kept while there is no body, and a kinematic body's own velocity between moves
    // that its transform drives.
    Vector2 mVelocity;
    float mAngularVelocity = 0.0f;  // degrees/s
    Vector2 mPendingForce;
    float mPendingTorque = 0.0f;
    Vector2 mPendingImpulse;
    float mPendingAngularImpulse = 0.0f;

    std::optional<Vector2> mMoveTarget;
    std::optional<float> mMoveRotation;
    bool mRestoreVelocity = false;  // after a MovePosition step
    Vector2 mVelocityBeforeMove;
    float mAngularBeforeMove = 0.0f;
    bool mPoseDriven = false;  // this step's motion comes from the transform (which stays authoritative)
    Vector2 mStepStart;        // world position when the current fixed step began (drawing between steps)
    bool mWarnedNoWorld = false;
    bool mWarnedMass = false;
};

}  // namespace Engine
