#pragma once
// Base of the 2D colliders: a shape on a game object that the physics world simulates
// and queries find.
//
// Body: a collider belongs to the nearest running Rigidbody2D on its object or a parent;
// without one it is a static body of its own that follows its transform. Adding,
// enabling, disabling or removing a rigid body moves the colliders under it at once.
// Shape: given in the object's local space (offset and the type's own fields) and
// carried by the full transform chain, so scale applies (a circle takes the larger axis).
// Layer and tag are the game object's.
//
// Fields are data: set them before Awake. Changed later they take effect at the next
// fixed step (the shape is rebuilt), or at once through Refresh(). Disabling the
// component removes it from the simulation; a trigger it was in sends exits at once.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Vector2.h"
#include "platform/physics/Affine2.h"
#include "platform/physics/Bounds.h"
#include "platform/physics/PhysicsMaterial2D.h"

class b2Body;
class b2Fixture;

namespace Engine {

class ColliderGeometry;
class PhysicsWorld;
class Rigidbody2D;

class Collider2D : public Component {
public:
    Vector2 offset;                    // centre of the shape in local space (before scale)
    bool isTrigger = false;            // detects overlaps (trigger callbacks) instead of touching
    PhysicsMaterial2D sharedMaterial;  // friction and bounciness
    float density = 1.0f;              // share of the body's mass, by area × density (kg/m²)

    ~Collider2D() override;
    void OnEnable() override;
    void OnDisable() override;

    // World axis-aligned box of the shape as its transform places it now (whether or not
    // the collider is enabled); a degenerate shape gives a zero box at the object.
    Bounds bounds() const;
    // The point of the shape nearest to `position` (world); `position` itself when it is
    // inside. Edge colliders have no inside.
    Vector2 ClosestPoint(Vector2 position) const;
    // Whether the world point lies inside the shape.
    bool OverlapPoint(Vector2 point) const;

    // The rigid body this collider moves with, or nullptr (a static collider).
    Rigidbody2D* attachedRigidbody() const;
    int layer() const;
    const std::string& tag() const;
    bool CompareTag(const std::string& t) const;

    // Rebuilds the shape from the fields now (otherwise the next fixed step does).
    void Refresh();
    // The Box2D fixtures built for the shape; empty while not simulated.
    const std::vector<b2Fixture*>& fixtures() const { return mFixtures; }
    PhysicsWorld* physicsWorld() const { return mPhysics; }

protected:
    // Adds the shape, from local space (offset applied) through `toFrame`. Returns false
    // when the shape is degenerate.
    virtual bool BuildGeometry(const Affine2& toFrame, ColliderGeometry& out) const = 0;
    // Whether the type's own shape fields differ from when the shape was last built.
    virtual bool ShapeFieldsChanged() const = 0;
    virtual void RememberShapeFields() = 0;

private:
    friend class PhysicsWorld;

    bool FieldsChanged() const;
    void RememberFields();

    PhysicsWorld* mPhysics = nullptr;  // set while registered with a physics world
    Rigidbody2D* mBody = nullptr;      // the body it is attached to; nullptr: mOwnBody
    b2Body* mOwnBody = nullptr;        // its own static body when there is no rigid body
    std::vector<b2Fixture*> mFixtures;
    Affine2 mBuiltToBody;              // local space to the body's frame when built
    uint64_t mSeenVersion = 0;         // transform pose version the fixtures match
    int mSeenLayer = -1;
    struct Applied {
        Vector2 offset;
        bool isTrigger = false;
        PhysicsMaterial2D material;
        float density = 1.0f;
    } mApplied;
    bool mWarnedDegenerate = false;
    bool mWarnedNoWorld = false;
};

}  // namespace Engine
