/*
 * Binds the data members of the physics components to the field names used in scene data, so that
 * they can be filled from JSON. RegisterPhysicsComponents is the entry point and puts everything
 * into the registry it is given. The collider kinds share one set of fields, added by
 * ColliderFields, which hands the binding back so that each kind can append its own shape field.
 * ReadMaterial converts the nested material object.
 */
#include "platform/physics/PhysicsComponents.h"

#include "platform/engine/ComponentRegistry.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/EdgeCollider2D.h"
#include "platform/physics/HingeJoint2D.h"
#include "platform/physics/PolygonCollider2D.h"
#include "platform/physics/Rigidbody2D.h"

namespace Engine {
namespace {

// Starts from a default-constructed material and overwrites the fields that are present, so a
// field left out gets its default and not the collider's earlier value: {"friction": 0.2} also
// resets bounciness.
void ReadMaterial(Collider2D& c, const nlohmann::json& j, LoadContext& ctx) {
    if (!j.is_object()) ctx.Fail("expected {\"friction\": number, \"bounciness\": number}, got " + JsonTypeName(j));
    PhysicsMaterial2D m;
    for (auto it = j.begin(); it != j.end(); ++it) {
        if (it.key() == "friction") FieldCodec<float>::Read(it.value(), m.friction, ctx);
        else if (it.key() == "bounciness") FieldCodec<float>::Read(it.value(), m.bounciness, ctx);
        else ctx.Fail("unknown material field \"" + it.key() + "\"; known: friction, bounciness");
    }
    c.sharedMaterial = m;
}

template <typename T>
TypeBinding<T>& ColliderFields(TypeBinding<T>& binding) {
    // For an inherited member, &T::offset has the base class's pointer-to-member type. The casts
    // turn it into a pointer to member of T, the type this binding is for.
    return binding.Field("offset", static_cast<Vector2 T::*>(&T::offset))
        .Field("isTrigger", static_cast<bool T::*>(&T::isTrigger))
        .Field("density", static_cast<float T::*>(&T::density))
        .Custom("sharedMaterial", [](T& c, const nlohmann::json& j, LoadContext& ctx) { ReadMaterial(c, j, ctx); });
}

}  // namespace

void RegisterPhysicsComponents(ComponentRegistry& registry) {
    registry.Enum<RigidbodyType2D>({{"Dynamic", RigidbodyType2D::Dynamic},
                                    {"Kinematic", RigidbodyType2D::Kinematic},
                                    {"Static", RigidbodyType2D::Static}});

    registry.Register<Rigidbody2D>("Rigidbody2D")
        .Field("bodyType", &Rigidbody2D::bodyType)
        .Field("mass", &Rigidbody2D::mass)
        .Field("drag", &Rigidbody2D::drag)
        .Field("angularDrag", &Rigidbody2D::angularDrag)
        .Field("gravityScale", &Rigidbody2D::gravityScale)
        .Field("fixedRotation", &Rigidbody2D::fixedRotation)
        .Field("simulated", &Rigidbody2D::simulated);

    // ColliderFields takes the binding by non-const reference, which cannot bind to a temporary,
    // so each collider's binding is first held in a local.
    auto box = registry.Register<BoxCollider2D>("BoxCollider2D");
    ColliderFields(box).Field("size", &BoxCollider2D::size);
    auto circle = registry.Register<CircleCollider2D>("CircleCollider2D");
    ColliderFields(circle).Field("radius", &CircleCollider2D::radius);
    auto polygon = registry.Register<PolygonCollider2D>("PolygonCollider2D");
    ColliderFields(polygon).Field("points", &PolygonCollider2D::points);
    auto edge = registry.Register<EdgeCollider2D>("EdgeCollider2D");
    ColliderFields(edge).Field("points", &EdgeCollider2D::points);

    registry.Register<HingeJoint2D>("HingeJoint2D")
        .Field("connectedBody", &HingeJoint2D::connectedBody)
        .Field("anchor", &HingeJoint2D::anchor)
        .Field("connectedAnchor", &HingeJoint2D::connectedAnchor)
        .Field("autoConfigureConnectedAnchor", &HingeJoint2D::autoConfigureConnectedAnchor)
        .Field("enableCollision", &HingeJoint2D::enableCollision)
        .Field("useLimits", &HingeJoint2D::useLimits)
        .Field("lowerAngle", &HingeJoint2D::lowerAngle)
        .Field("upperAngle", &HingeJoint2D::upperAngle)
        .Field("useMotor", &HingeJoint2D::useMotor)
        .Field("motorSpeed", &HingeJoint2D::motorSpeed)
        .Field("maxMotorTorque", &HingeJoint2D::maxMotorTorque);
}

}  // namespace Engine
