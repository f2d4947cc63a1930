#pragma once
// A hinge: pins this object's Rigidbody2D (required on the same object) to a point of
// the connected body, or of the world when `connectedBody` is empty, so that it can
// only turn about that point.
//
// Angles: jointAngle is this body's rotation relative to the connected body since the
// joint was made, degrees, counter-clockwise positive. The limits bound it (given either
// way round: the smaller is the lower); a positive motorSpeed drives it up (this body
// turns counter-clockwise relative to the other) with at most maxMotorTorque.
//
// Fields are data, read when the joint is made (the first fixed step at which both
// bodies exist); the limit and motor fields may change at any time and take effect at
// the next fixed step. A connected body that is destroyed takes the joint with it.
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Vector2.h"

class b2RevoluteJoint;

namespace Engine {

class PhysicsWorld;
class Rigidbody2D;

class HingeJoint2D : public Component {
public:
    Ref<Rigidbody2D> connectedBody;           // empty: hinged to the world
    Vector2 anchor;                           // on this body, in its object's local space
    Vector2 connectedAnchor;                  // on the connected body (its local space), or a world point
    bool autoConfigureConnectedAnchor = true; // connectedAnchor := where `anchor` is when the joint is made
    bool enableCollision = false;             // whether the two bodies still collide with each other
    bool useLimits = false;
    float lowerAngle = 0.0f;                  // degrees
    float upperAngle = 0.0f;                  // degrees
    bool useMotor = false;
    float motorSpeed = 0.0f;                  // degrees/s
    float maxMotorTorque = 10000.0f;          // N·m

    ~HingeJoint2D() override;
    void OnEnable() override;
    void OnDisable() override;

    // Degrees and degrees/s; 0 while the joint does not exist.
    float jointAngle() const;
    float jointSpeed() const;
    // How hard the joint pulled to hold the bodies together in the last step, newtons
    // (0 while the joint does not exist).
    float reactionForce() const;
    // Whether the Box2D joint exists now.
    bool IsConnected() const { return mJoint != nullptr; }
    b2RevoluteJoint* joint() const { return mJoint; }

private:
    friend class PhysicsWorld;

    PhysicsWorld* mPhysics = nullptr;
    b2RevoluteJoint* mJoint = nullptr;
    struct Applied {
        bool useLimits = false;
        float lowerAngle = 0.0f, upperAngle = 0.0f;
        bool useMotor = false;
        float motorSpeed = 0.0f, maxMotorTorque = 0.0f;
    } mApplied;
    bool mWarned = false;
};

}  // namespace Engine
