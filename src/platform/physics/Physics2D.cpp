/*
 * Static front end to the current PhysicsWorld: each query packs its options into a Filter and
 * hands it to that world's PhysicsQueries. With no current world, queries report no hits. The
 * calls that return a single result run the NonAlloc form over a one-element span on a local
 * variable. The layer functions edit a collision matrix in the settings, one 32-bit row per layer,
 * and keep it symmetric by changing both rows of a pair together.
 */
#include "platform/physics/Physics2D.h"

#include "platform/engine/Log.h"
#include "platform/physics/PhysicsWorld.h"

namespace Engine {
namespace {

// Resolves the per-call options against the global settings at the time of the call, so a later
// change to the settings affects only later queries.
PhysicsQueries::Filter MakeFilter(int layerMask, const Collider2D* ignore, QueryTriggers triggers) {
    PhysicsQueries::Filter f;
    f.layerMask = layerMask;
    f.ignore = ignore;
    // Hit turns triggers on whatever the setting says, Default follows queriesHitTriggers, and any
    // other value leaves them out.
    f.hitTriggers = triggers == QueryTriggers::Hit ||
                    (triggers == QueryTriggers::Default && Physics2D::queriesHitTriggers());
    // Unlike triggers, this has no per-call override.
    f.startInColliders = Physics2D::queriesStartInColliders();
    return f;
}

bool ValidLayer(int layer, const char* what) {
    if (layer >= 0 && layer < 32) return true;
    Log::Error(std::string("Physics2D::") + what + ": layer " + std::to_string(layer) + " is outside 0..31");
    return false;
}

}  // namespace

RaycastHit2D Physics2D::Raycast(Vector2 origin, Vector2 direction, float distance, int layerMask,
                                const Collider2D* ignore, QueryTriggers triggers) {
    RaycastHit2D hit;
    // The count is dropped: if nothing is written, `hit` keeps its default state and is returned
    // that way.
    RaycastNonAlloc(origin, direction, std::span<RaycastHit2D>(&hit, 1), distance, layerMask, ignore, triggers);
    return hit;
}

int Physics2D::RaycastNonAlloc(Vector2 origin, Vector2 direction, std::span<RaycastHit2D> results, float distance,
                               int layerMask, const Collider2D* ignore, QueryTriggers triggers) {
    PhysicsWorld* physics = PhysicsWorld::Current();
    if (!physics) return 0;
    return physics->queries().Raycast(origin, direction, distance, MakeFilter(layerMask, ignore, triggers), results);
}

std::vector<RaycastHit2D> Physics2D::RaycastAll(Vector2 origin, Vector2 direction, float distance, int layerMask,
                                                const Collider2D* ignore, QueryTriggers triggers) {
    PhysicsWorld* physics = PhysicsWorld::Current();
    if (!physics) return {};
    // A query cannot write past its span, so the buffer gets one slot for each collider the world
    // counts before the search starts.
    std::vector<RaycastHit2D> hits(physics->colliderCount());
    // Trims the buffer to the returned count: 3 hits among 40 colliders leave 3 elements. The
    // query runs as the argument, so it has finished with the full-size span before the vector
    // shrinks.
    hits.resize(static_cast<size_t>(
        physics->queries().Raycast(origin, direction, distance, MakeFilter(layerMask, ignore, triggers), hits)));
    return hits;
}

RaycastHit2D Physics2D::BoxCast(Vector2 origin, Vector2 size, float angle, Vector2 direction, float distance,
                                int layerMask, const Collider2D* ignore, QueryTriggers triggers) {
    RaycastHit2D hit;
    // As in Raycast, a miss or a missing world leaves the default `hit`.
    BoxCastNonAlloc(origin, size, angle, direction, std::span<RaycastHit2D>(&hit, 1), distance, layerMask, ignore,
                    triggers);
    return hit;
}

int Physics2D::BoxCastNonAlloc(Vector2 origin, Vector2 size, float angle, Vector2 direction,
                               std::span<RaycastHit2D> results, float distance, int layerMask,
                               const Collider2D* ignore, QueryTriggers triggers) {
    PhysicsWorld* physics = PhysicsWorld::Current();
    if (!physics) return 0;
    return physics->queries().BoxCast(origin, size, angle, direction, distance,
                                      MakeFilter(layerMask, ignore, triggers), results);
}

Collider2D* Physics2D::OverlapBox(Vector2 point, Vector2 size, float angle, int layerMask, const Collider2D* ignore,
                                  QueryTriggers triggers) {
    // Must start as null, because that is the answer when nothing overlaps or no world exists.
    Collider2D* found = nullptr;
    OverlapBoxNonAlloc(point, size, angle, std::span<Collider2D*>(&found, 1), layerMask, ignore, triggers);
    return found;
}

int Physics2D::OverlapBoxNonAlloc(Vector2 point, Vector2 size, float angle, std::span<Collider2D*> results,
                                  int layerMask, const Collider2D* ignore, QueryTriggers triggers) {
    PhysicsWorld* physics = PhysicsWorld::Current();
    if (!physics) return 0;
    return physics->queries().OverlapBox(point, size, angle, MakeFilter(layerMask, ignore, triggers), results);
}

Collider2D* Physics2D::OverlapCircle(Vector2 point, float radius, int layerMask, const Collider2D* ignore,
                                     QueryTriggers triggers) {
    Collider2D* found = nullptr;
    OverlapCircleNonAlloc(point, radius, std::span<Collider2D*>(&found, 1), layerMask, ignore, triggers);
    return found;
}

int Physics2D::OverlapCircleNonAlloc(Vector2 point, float radius, std::span<Collider2D*> results, int layerMask,
                                     const Collider2D* ignore, QueryTriggers triggers) {
    PhysicsWorld* physics = PhysicsWorld::Current();
    if (!physics) return 0;
    return physics->queries().OverlapCircle(point, radius, MakeFilter(layerMask, ignore, triggers), results);
}

Collider2D* Physics2D::OverlapPoint(Vector2 point, int layerMask, const Collider2D* ignore, QueryTriggers triggers) {
    // Stays null unless the query writes to it; the span has room for one collider however many
    // contain the point.
    Collider2D* found = nullptr;
    OverlapPointNonAlloc(point, std::span<Collider2D*>(&found, 1), layerMask, ignore, triggers);
    return found;
}

int Physics2D::OverlapPointNonAlloc(Vector2 point, std::span<Collider2D*> results, int layerMask,
                                    const Collider2D* ignore, QueryTriggers triggers) {
    PhysicsWorld* physics = PhysicsWorld::Current();
    if (!physics) return 0;
    return physics->queries().OverlapPoint(point, MakeFilter(layerMask, ignore, triggers), results);
}

void Physics2D::SyncTransforms() {
    if (PhysicsWorld* physics = PhysicsWorld::Current()) physics->SyncTransforms();
}

void Physics2D::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
    // The check stops at the first bad layer, so two bad layers log one error. It must come before
    // the shifts below, which are undefined for a negative count or one of 32 and above.
    if (!ValidLayer(layerA, "IgnoreLayerCollision") || !ValidLayer(layerB, "IgnoreLayerCollision")) return;
    uint32_t bitB = 1u << static_cast<unsigned>(layerB);
    uint32_t bitA = 1u << static_cast<unsigned>(layerA);
    PhysicsSettings* settings = MutableSettings();
    if (!settings) return;
    // References, so the edits below land in the settings. When both layers are the same, both
    // names refer to one row and the same bit is changed twice, which is harmless.
    uint32_t& rowA = settings->matrix[static_cast<size_t>(layerA)];
    uint32_t& rowB = settings->matrix[static_cast<size_t>(layerB)];
    uint32_t oldA = rowA, oldB = rowB;
    if (ignore) {
        // Ignoring layers 1 and 3 clears bit 3 (value 8) in row 1 and bit 1 (value 2) in row 3.
        // Changing one row alone would make the answer depend on the order of the pair.
        rowA &= ~bitB;
        rowB &= ~bitA;
    } else {
        rowA |= bitB;
        rowB |= bitA;
    }
    // The version moves only when a bit really changed, so repeating a setting does not look like
    // a new matrix.
    if (rowA != oldA || rowB != oldB) ++settings->matrixVersion;
}

bool Physics2D::GetIgnoreLayerCollision(int layerA, int layerB) {
    // A layer outside the range logs an error and answers false, the same value as for a pair that
    // is not ignored.
    if (!ValidLayer(layerA, "GetIgnoreLayerCollision") || !ValidLayer(layerB, "GetIgnoreLayerCollision")) return false;
    return !LayersCollide(layerA, layerB);
}

int Physics2D::GetLayerCollisionMask(int layer) {
    if (!ValidLayer(layer, "GetLayerCollisionMask")) return 0;
    return static_cast<int>(Settings().matrix[static_cast<size_t>(layer)]);
}

void Physics2D::SetLayerCollisionMask(int layer, int mask) {
    if (!ValidLayer(layer, "SetLayerCollisionMask")) return;
    // Goes through IgnoreLayerCollision for each layer so that the other layers' rows follow too.
    // For layer 4 and mask 5 (binary 101), layers 0 and 2 collide with it and the other 30, layer
    // 4 itself included, are ignored. One call can raise matrixVersion up to 32 times, once per
    // pair that changes.
    for (int other = 0; other < 32; ++other)
        IgnoreLayerCollision(layer, other, (static_cast<uint32_t>(mask) >> static_cast<unsigned>(other) & 1u) == 0);
}

}  // namespace Engine
