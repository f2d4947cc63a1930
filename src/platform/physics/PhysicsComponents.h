#pragma once
// Registers the physics components for scene data: Rigidbody2D, BoxCollider2D,
// CircleCollider2D, PolygonCollider2D, EdgeCollider2D and HingeJoint2D, with their data
// fields by name, and the enums RigidbodyType2D ("Dynamic", "Kinematic", "Static").
// A collider's material is written as "sharedMaterial": {"friction": f, "bounciness": b}.
namespace Engine {

class ComponentRegistry;

void RegisterPhysicsComponents(ComponentRegistry& registry);

}  // namespace Engine
