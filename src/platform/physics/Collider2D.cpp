/*
 * Keeps a collider registered with its world's PhysicsWorld while it is enabled, and answers shape
 * questions whether or not it is registered. The bounds and point queries build fresh geometry
 * from the current fields and transform, so they also see edits that the fixtures do not have yet.
 * RememberFields stores a copy of the fields, and FieldsChanged compares against that copy.
 */
#include "platform/physics/Collider2D.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/World.h"
#include "platform/physics/ColliderBindings.h"
#include "platform/physics/ColliderGeometry.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody2D.h"

namespace Engine {

Collider2D::~Collider2D() {
    // The derived part is already destroyed here, so nothing reached from this call may use
    // BuildGeometry or the other pure virtuals.
    if (mPhysics) mPhysics->RemoveCollider(this, false);
}

void Collider2D::OnEnable() {
    World* world = gameObject()->world();
    PhysicsWorld* physics = world ? PhysicsWorld::Of(*world) : nullptr;
    if (!physics) {
        // The flag is never cleared, so enabling the component repeatedly without a physics world
        // logs once.
        if (!mWarnedNoWorld)
            Log::Warning("Collider2D on " + gameObject()->Path() +
                         ": this world has no PhysicsWorld; create one for the world before enabling colliders");
        mWarnedNoWorld = true;
        return;
    }
    physics->AddCollider(this);
}

void Collider2D::OnDisable() {
    if (mPhysics) mPhysics->RemoveCollider(this, true);
}

Bounds Collider2D::bounds() const {
    ColliderGeometry g;
    BuildGeometry(Affine2::FromTransform(transform()), g);
    Vector3 pos = transform().position();
    b2AABB box;
    // BuildGeometry's result can be ignored above: a degenerate shape leaves `g` empty, which ends
    // up here.
    if (!g.Bounds(box)) return Bounds(pos, Vector3::Zero());
    return Bounds::FromMinMax({box.lowerBound.x, box.lowerBound.y, pos.z}, {box.upperBound.x, box.upperBound.y, pos.z});
}

Vector2 Collider2D::ClosestPoint(Vector2 position) const {
    ColliderGeometry g;
    BuildGeometry(Affine2::FromTransform(transform()), g);
    b2Vec2 p = g.ClosestPoint({position.x, position.y});
    return {p.x, p.y};
}

bool Collider2D::OverlapPoint(Vector2 point) const {
    ColliderGeometry g;
    BuildGeometry(Affine2::FromTransform(transform()), g);
    return g.ContainsPoint({point.x, point.y});
}

Rigidbody2D* Collider2D::attachedRigidbody() const {
    // While registered, a null mBody is a real answer: the collider is static.
    if (mPhysics) return mBody;
    // Not simulated: the body it would join.
    for (const Transform* t = &transform(); t; t = t->parent())
        for (auto& c : t->gameObject()->components())
            if (auto* rb = dynamic_cast<Rigidbody2D*>(c.get()); rb && rb->isActiveAndEnabled()) return rb;
    return nullptr;
}

int Collider2D::layer() const { return gameObject()->layer(); }

const std::string& Collider2D::tag() const { return gameObject()->tag(); }

bool Collider2D::CompareTag(const std::string& t) const { return gameObject()->CompareTag(t); }

void Collider2D::Refresh() {
    if (mPhysics) mPhysics->AttachCollider(this, true);
}

bool Collider2D::FieldsChanged() const {
    return !(offset == mApplied.offset) || isTrigger != mApplied.isTrigger || !(sharedMaterial == mApplied.material) ||
           density != mApplied.density || ShapeFieldsChanged();
}

void Collider2D::RememberFields() {
    // The order must match the members of Applied, since this is aggregate initialization.
    mApplied = {offset, isTrigger, sharedMaterial, density};
    RememberShapeFields();
}

void ReadColliderMaterial(Collider2D& c, const nlohmann::json& j, LoadContext& ctx) {
    if (!j.is_object()) ctx.Fail("expected {\"friction\": number, \"bounciness\": number}, got " + JsonTypeName(j));
    // Starts from the defaults, so a key left out of the data resets that value instead of keeping
    // the collider's earlier one.
    PhysicsMaterial2D m;
    for (auto it = j.begin(); it != j.end(); ++it) {
        if (it.key() == "friction") FieldCodec<float>::Read(it.value(), m.friction, ctx);
        else if (it.key() == "bounciness") FieldCodec<float>::Read(it.value(), m.bounciness, ctx);
        else ctx.Fail("unknown material field \"" + it.key() + "\"; known: friction, bounciness");
    }
    c.sharedMaterial = m;
}

}  // namespace Engine
