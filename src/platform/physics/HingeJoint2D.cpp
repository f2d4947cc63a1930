/*
 * Registers a hinge with its world's PhysicsWorld on enable and takes it out on disable or
 * destruction. Enabling does not create the Box2D joint here, so mJoint can still be null on a
 * registered hinge and the readings then give 0. Box2D works in radians, and the angle and speed
 * are converted to degrees on the way out.
 */
#include "platform/physics/HingeJoint2D.h"

#include <box2d/box2d.h>

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Mathf.h"
#include "platform/engine/Time.h"
#include "platform/engine/World.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody2D.h"

namespace Engine {

HingeJoint2D::~HingeJoint2D() {
    if (mPhysics) mPhysics->RemoveJoint(this);
}

void HingeJoint2D::OnEnable() {
    World* world = gameObject()->world();
    PhysicsWorld* physics = world ? PhysicsWorld::Of(*world) : nullptr;
    if (!physics) {
        if (!mWarned)
            Log::Warning("HingeJoint2D on " + gameObject()->Path() +
                         ": this world has no PhysicsWorld; create one for the world before enabling joints");
        // Stays set, so later attempts to enable without a physics world are silent.
        mWarned = true;
        return;
    }
    physics->AddJoint(this);
}

void HingeJoint2D::OnDisable() {
    if (mPhysics) mPhysics->RemoveJoint(this);
}

float HingeJoint2D::jointAngle() const { return mJoint ? mJoint->GetJointAngle() * Mathf::Rad2Deg : 0.0f; }

float HingeJoint2D::jointSpeed() const { return mJoint ? mJoint->GetJointSpeed() * Mathf::Rad2Deg : 0.0f; }

float HingeJoint2D::reactionForce() const {
    const float step = Time::fixedDeltaTime();
    // Box2D keeps an impulse and multiplies it by the inverse step: 0.4 N·s over a 0.02 s step is
    // 0.4 × 50 = 20 N. The step check prevents a division by zero.
    return mJoint && step > 0.0f ? mJoint->GetReactionForce(1.0f / step).Length() : 0.0f;
}

STICKDUO_COMPONENT(HingeJoint2D) {
    type.Field(FIELD(connectedBody))
        .Field(FIELD(anchor))
        .Field(FIELD(connectedAnchor))
        .Field(FIELD(autoConfigureConnectedAnchor))
        .Field(FIELD(enableCollision))
        .Field(FIELD(useLimits))
        .Field(FIELD(lowerAngle))
        .Field(FIELD(upperAngle))
        .Field(FIELD(useMotor))
        .Field(FIELD(motorSpeed))
        .Field(FIELD(maxMotorTorque));
}

}  // namespace Engine
