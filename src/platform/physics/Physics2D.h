#pragma once
// Scene queries and the physics settings: the layer collision matrix and how queries
// treat triggers and starting inside a collider.
//
// Settings are per World (like the project settings the host applies after making its
// world): each world starts with the defaults (every layer collides, queries skip
// triggers and start inside colliders), so nothing resets them between worlds. With no
// world alive the getters answer the defaults and the setters do nothing.
//
// Queries run against the physics world of World::Current() (PhysicsWorld::Current());
// with none they find nothing. They see colliders where the last fixed step (or the
// last SyncTransforms) left them: an object moved by code since then is still found
// at its old place until the next step. Call SyncTransforms() first when that matters
// (kinematic bodies moved by their transform still get there in the next step only,
// so that they carry what stands on them).
//
// Units: metres and degrees. Directions need not be unit length; a zero direction or
// distance makes a cast an overlap test at its origin. `distance` defaults to
// kMaxDistance (10 km, "no limit").
//
// Triggers: skipped by every query unless queriesHitTriggers() is true, or the call
// asks with QueryTriggers::Hit (QueryTriggers::Ignore skips them whatever the setting).
// Start inside: with queriesStartInColliders() (the default), a ray or box that starts
// inside or touching a collider hits it at distance 0, at the origin, with the normal
// against the direction; with it off such colliders are not reported.
// `ignore`: one collider (the caster's own) that the query never reports.
// Buffers: the NonAlloc forms fill the caller's buffer nearest first and return how
// many they wrote; overlaps are ordered by creation of the colliders. Collider pointers
// in overlap buffers are good until the frame's commit point; hold Ref<Collider2D>.
#include <cstdint>
#include <span>
#include <vector>

#include "platform/engine/Vector2.h"
#include "platform/engine/WorldState.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/RaycastHit2D.h"

namespace Engine {

class Collider2D;

enum class QueryTriggers { Default, Ignore, Hit };

// One world's physics settings (kept in its WorldStates).
struct PhysicsSettings {
    bool queriesHitTriggers = false;
    bool queriesStartInColliders = true;
    uint32_t matrix[32] = {~0u, ~0u, ~0u, ~0u, ~0u, ~0u, ~0u, ~0u, ~0u, ~0u, ~0u, ~0u, ~0u, ~0u, ~0u, ~0u,
                           ~0u, ~0u, ~0u, ~0u, ~0u, ~0u, ~0u, ~0u, ~0u, ~0u, ~0u, ~0u, ~0u, ~0u, ~0u, ~0u};
    uint64_t matrixVersion = 1;
};

class Physics2D {
public:
    static constexpr float kMaxDistance = 10000.0f;
    static constexpr int kAllLayers = LayerMask::kEverything;

    // Ray casts.
    static RaycastHit2D Raycast(Vector2 origin, Vector2 direction, float distance = kMaxDistance,
                                int layerMask = kAllLayers, const Collider2D* ignore = nullptr,
                                QueryTriggers triggers = QueryTriggers::Default);
    static int RaycastNonAlloc(Vector2 origin, Vector2 direction, std::span<RaycastHit2D> results,
                               float distance = kMaxDistance, int layerMask = kAllLayers,
                               const Collider2D* ignore = nullptr, QueryTriggers triggers = QueryTriggers::Default);
    static std::vector<RaycastHit2D> RaycastAll(Vector2 origin, Vector2 direction, float distance = kMaxDistance,
                                                int layerMask = kAllLayers, const Collider2D* ignore = nullptr,
                                                QueryTriggers triggers = QueryTriggers::Default);

    // Box casts: a box of `size` centred on `origin`, turned by `angle` degrees, swept
    // along `direction`. The distance is how far the box travels until it touches.
    static RaycastHit2D BoxCast(Vector2 origin, Vector2 size, float angle, Vector2 direction,
                                float distance = kMaxDistance, int layerMask = kAllLayers,
                                const Collider2D* ignore = nullptr, QueryTriggers triggers = QueryTriggers::Default);
    static int BoxCastNonAlloc(Vector2 origin, Vector2 size, float angle, Vector2 direction,
                               std::span<RaycastHit2D> results, float distance = kMaxDistance,
                               int layerMask = kAllLayers, const Collider2D* ignore = nullptr,
                               QueryTriggers triggers = QueryTriggers::Default);

    // Overlaps: colliders whose surface is inside or touching the area.
    static Collider2D* OverlapBox(Vector2 point, Vector2 size, float angle, int layerMask = kAllLayers,
                                  const Collider2D* ignore = nullptr, QueryTriggers triggers = QueryTriggers::Default);
    static int OverlapBoxNonAlloc(Vector2 point, Vector2 size, float angle, std::span<Collider2D*> results,
                                  int layerMask = kAllLayers, const Collider2D* ignore = nullptr,
                                  QueryTriggers triggers = QueryTriggers::Default);
    static Collider2D* OverlapCircle(Vector2 point, float radius, int layerMask = kAllLayers,
                                     const Collider2D* ignore = nullptr, QueryTriggers triggers = QueryTriggers::Default);
    static int OverlapCircleNonAlloc(Vector2 point, float radius, std::span<Collider2D*> results,
                                     int layerMask = kAllLayers, const Collider2D* ignore = nullptr,
                                     QueryTriggers triggers = QueryTriggers::Default);
    static Collider2D* OverlapPoint(Vector2 point, int layerMask = kAllLayers, const Collider2D* ignore = nullptr,
                                    QueryTriggers triggers = QueryTriggers::Default);
    static int OverlapPointNonAlloc(Vector2 point, std::span<Collider2D*> results, int layerMask = kAllLayers,
                                    const Collider2D* ignore = nullptr, QueryTriggers triggers = QueryTriggers::Default);

    // Moves bodies and colliders to where their transforms are now (see above).
    static void SyncTransforms();

    // Settings of the current world (see above).
    static bool queriesHitTriggers() { return Settings().queriesHitTriggers; }
    static void queriesHitTriggers(bool value) {
        if (PhysicsSettings* s = MutableSettings()) s->queriesHitTriggers = value;
    }
    static bool queriesStartInColliders() { return Settings().queriesStartInColliders; }
    static void queriesStartInColliders(bool value) {
        if (PhysicsSettings* s = MutableSettings()) s->queriesStartInColliders = value;
    }

    // The layer collision matrix: whether colliders on two layers touch (solid contacts
    // and trigger callbacks alike; queries filter by their own masks). Everything
    // collides by default. Layers outside 0..31 are refused with an error.
    static void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
    static bool GetIgnoreLayerCollision(int layerA, int layerB);
    // The layers that `layer` collides with, as a mask.
    static int GetLayerCollisionMask(int layer);
    static void SetLayerCollisionMask(int layer, int mask);
    static bool LayersCollide(int layerA, int layerB) {
        return layerA >= 0 && layerA < 32 && layerB >= 0 && layerB < 32 &&
               (Settings().matrix[static_cast<size_t>(layerA)] >> static_cast<unsigned>(layerB) & 1u) != 0;
    }
    // Bumped on every matrix change; physics worlds refilter their contacts when it moves.
    static uint64_t collisionMatrixVersion() { return Settings().matrixVersion; }

private:
    static const PhysicsSettings& Settings() {
        WorldStates* states = CurrentWorldStates();
        return states ? states->Get<PhysicsSettings>() : kDefaults;
    }
    static PhysicsSettings* MutableSettings() {
        WorldStates* states = CurrentWorldStates();
        return states ? &states->Get<PhysicsSettings>() : nullptr;
    }
    static inline const PhysicsSettings kDefaults{};
};

}  // namespace Engine
