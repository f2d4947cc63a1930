#pragma once
// The query algorithms of a physics world, over its Box2D broad phase. Physics2D is the
// public face; this class holds the filtering and the rules stated there.
//
// Ray casts use Box2D's exact ray tests (no skin). Box casts and overlaps measure the
// surfaces with GJK distances (ColliderGeometry::Cast / Separation) rather than
// b2ShapeCast, which stops at the polygon skin and reports nothing for a start inside.
#include <span>
#include <vector>

#include "platform/engine/Vector2.h"
#include "platform/physics/RaycastHit2D.h"

class b2World;
class b2Fixture;

namespace Engine {

class Collider2D;

class PhysicsQueries {
public:
    struct Filter {
        int layerMask = -1;
        const Collider2D* ignore = nullptr;
        bool hitTriggers = false;
        bool startInColliders = true;
    };

    explicit PhysicsQueries(const b2World& world) : mWorld(world) {}

    // Each writes at most results.size() entries, nearest first, one per collider, and
    // returns how many it wrote.
    int Raycast(Vector2 origin, Vector2 direction, float distance, const Filter& filter,
                std::span<RaycastHit2D> results) const;
    int BoxCast(Vector2 center, Vector2 size, float angleDegrees, Vector2 direction, float distance,
                const Filter& filter, std::span<RaycastHit2D> results) const;
    int OverlapBox(Vector2 center, Vector2 size, float angleDegrees, const Filter& filter,
                   std::span<Collider2D*> results) const;
    int OverlapCircle(Vector2 center, float radius, const Filter& filter, std::span<Collider2D*> results) const;
    int OverlapPoint(Vector2 point, const Filter& filter, std::span<Collider2D*> results) const;

    // The collider a fixture belongs to (every fixture of a physics world has one).
    static Collider2D* ColliderOf(const b2Fixture* fixture);
    static bool Accepts(const b2Fixture* fixture, const Filter& filter);

private:
    struct Found {
        Collider2D* collider;
        Vector2 point;
        Vector2 normal;
        float distance;
    };
    int WriteHits(float queryDistance, std::span<RaycastHit2D> results) const;
    int WriteColliders(std::span<Collider2D*> results) const;

    const b2World& mWorld;
    mutable std::vector<Found> mFound;         // scratch, reused between queries
    mutable std::vector<Collider2D*> mOverlap;  // scratch
};

}  // namespace Engine
