/*
 * Answers ray, box and overlap queries against a Box2D world. Each query gathers candidate
 * fixtures from the broad phase, drops those that Accepts refuses, tests the shapes exactly where
 * the broad phase is too coarse, and collects the results per fixture in mFound or mOverlap.
 * WriteHits or WriteColliders then reduces them to one entry per collider, sorts them and copies
 * what fits into the caller's span. The two lists are scratch space shared by the const methods
 * and cleared at the start of each query, so queries on one object must not run at the same time
 * or inside each other.
 */
#include "platform/physics/Box2DVectors.h"
#include "platform/physics/PhysicsQueries.h"

#include <box2d/box2d.h>
#include <box2d/b2_distance.h>

#include <algorithm>
#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/engine/Mathf.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/ColliderGeometry.h"
#include "platform/physics/LayerMask.h"

namespace Engine {
namespace {

// Adapts a callable to Box2D's query interface. Returning true keeps the query going, so f sees
// every candidate.
template <typename F>
class QueryCollector : public b2QueryCallback {
public:
    explicit QueryCollector(F f) : mF(std::move(f)) {}
    bool ReportFixture(b2Fixture* fixture) override {
        mF(fixture);
        return true;
    }

private:
    F mF;
};

// The broad phase compares enlarged bounds, so f also gets fixtures that only come near the box
// and must do its own exact test.
template <typename F>
void ForEachFixture(const b2World& world, const b2AABB& box, F f) {
    QueryCollector<F> collector(std::move(f));
    world.QueryAABB(&collector, box);
}

bool InstanceOrder(const Collider2D* a, const Collider2D* b) { return a->GetInstanceID() < b->GetInstanceID(); }

}  // namespace

// The fixture's user data carries the address of its collider. The result is null for a fixture
// without one, and callers check for that.
Collider2D* PhysicsQueries::ColliderOf(const b2Fixture* fixture) {
    return reinterpret_cast<Collider2D*>(const_cast<b2Fixture*>(fixture)->GetUserData().pointer);
}

// The layer is read from the game object at query time, so a changed layer counts at once. A null
// ignore excludes nothing, as c is known to be non-null by then.
bool PhysicsQueries::Accepts(const b2Fixture* fixture, const Filter& filter) {
    Collider2D* c = ColliderOf(fixture);
    if (!c || c == filter.ignore || !c->gameObject()) return false;
    if (fixture->IsSensor() && !filter.hitTriggers) return false;
    return LayerMask::Contains(filter.layerMask, c->gameObject()->layer());
}

// Sorting by collider address only groups the fixtures of one collider, nearest first, so that
// unique keeps the nearest. With A hit at 3 and 1 and B at 2, the groups are A1, A3, B2 and the
// result is A1, B2. The second sort orders by distance and settles ties by instance id, which
// keeps the order independent of addresses. A short buffer loses the farthest hits, and slots past
// the returned count are left untouched.
int PhysicsQueries::WriteHits(float queryDistance, std::span<RaycastHit2D> results) const {
    // One hit per collider (concave and edge colliders are several fixtures): its nearest.
    std::sort(mFound.begin(), mFound.end(), [](const Found& a, const Found& b) {
        return a.collider != b.collider ? a.collider < b.collider : a.distance < b.distance;
    });
    mFound.erase(std::unique(mFound.begin(), mFound.end(),
                             [](const Found& a, const Found& b) { return a.collider == b.collider; }),
                 mFound.end());
    std::sort(mFound.begin(), mFound.end(), [](const Found& a, const Found& b) {
        return a.distance != b.distance ? a.distance < b.distance : InstanceOrder(a.collider, b.collider);
    });
    size_t n = std::min(mFound.size(), results.size());
    for (size_t i = 0; i < n; ++i) {
        const Found& f = mFound[i];
        RaycastHit2D& hit = results[i];
        hit.collider = Ref<Collider2D>(f.collider);
        hit.point = f.point;
        hit.normal = f.normal;
        hit.distance = f.distance;
        // Relative to the clamped reach: a hit at 2.5 on a reach of 10 gives 0.25. A zero reach
        // gives 0 instead of dividing by zero.
        hit.fraction = queryDistance > 0.0f ? f.distance / queryDistance : 0.0f;
    }
    return static_cast<int>(n);
}

// Equal colliders share an id and end up side by side, so unique removes the repeats of colliders
// with several fixtures.
int PhysicsQueries::WriteColliders(std::span<Collider2D*> results) const {
    std::sort(mOverlap.begin(), mOverlap.end(), InstanceOrder);
    mOverlap.erase(std::unique(mOverlap.begin(), mOverlap.end()), mOverlap.end());
    size_t n = std::min(mOverlap.size(), results.size());
    std::copy_n(mOverlap.begin(), n, results.begin());
    return static_cast<int>(n);
}

int PhysicsQueries::Raycast(Vector2 origin, Vector2 direction, float distance, const Filter& filter,
                            std::span<RaycastHit2D> results) const {
    mFound.clear();
    if (results.empty()) return 0;
    float length = direction.Magnitude();
    Vector2 unit = length > 1e-9f ? direction / length : Vector2{};
    // A negative distance becomes 0, and infinity or NaN becomes the upper limit, which keeps the
    // end point finite.
    float reach = std::isfinite(distance) ? std::clamp(distance, 0.0f, 1e7f) : 1e7f;

    // Box2D asserts that a ray has a length, so a zero direction or reach skips the cast and
    // leaves only the test at the origin.
    if (length > 1e-9f && reach > 1e-6f) {
        struct RayCollector : b2RayCastCallback {
            const Filter* filter;
            std::vector<Found>* found;
            float reach;
            float ReportFixture(b2Fixture* f, const b2Vec2& point, const b2Vec2& normal, float fraction) override {
                // Returning -1 tells Box2D to pass over this fixture without shortening the ray.
                if (!Accepts(f, *filter)) return -1.0f;
                // The fraction runs along p1 to p2, which is reach long, so 0.25 on a reach of 8
                // is a distance of 2.
                found->push_back({ColliderOf(f), V2(point), V2(normal), fraction * reach});
                return 1.0f;  // keep going: every hit along the ray is wanted
            }
        } collector;
        collector.filter = &filter;
        collector.found = &mFound;
        collector.reach = reach;
        b2Vec2 p1 = B2(origin);
        b2Vec2 p2 = B2(origin + unit * reach);
        mWorld.RayCast(&collector, p1, p2);
    }

    // Box2D's ray cast reports no hit on a polygon or circle that the ray starts inside, so those
    // are found by a point test. Their distance of 0 wins in WriteHits over a farther hit on
    // another fixture of the same collider. With a zero direction the normal is zero too.
    if (filter.startInColliders) {
        b2AABB box;
        box.lowerBound = B2(origin) - b2Vec2(ColliderGeometry::kTouchSlop, ColliderGeometry::kTouchSlop);
        box.upperBound = B2(origin) + b2Vec2(ColliderGeometry::kTouchSlop, ColliderGeometry::kTouchSlop);
        b2Vec2 p = B2(origin);
        ForEachFixture(mWorld, box, [&](b2Fixture* f) {
            if (Accepts(f, filter) && f->TestPoint(p)) mFound.push_back({ColliderOf(f), origin, -unit, 0.0f});
        });
    }
    return WriteHits(reach, results);
}

int PhysicsQueries::BoxCast(Vector2 center, Vector2 size, float angleDegrees, Vector2 direction, float distance,
                            const Filter& filter, std::span<RaycastHit2D> results) const {
    mFound.clear();
    if (results.empty()) return 0;
    float hx = 0.5f * std::fabs(size.x), hy = 0.5f * std::fabs(size.y);
    // A box this thin in either direction is cast as a ray from its centre, ignoring its size and
    // angle. With Box2D's default slop of 0.005, a size of (1, 0.008) has hy = 0.004 and takes
    // this path.
    if (hx < b2_linearSlop || hy < b2_linearSlop) return Raycast(center, direction, distance, filter, results);

    float length = direction.Magnitude();
    float reach = std::isfinite(distance) ? std::clamp(distance, 0.0f, 1e7f) : 1e7f;
    b2Vec2 unit{0, 0};
    if (length > 1e-9f) unit = b2Vec2(direction.x / length, direction.y / length);
    else reach = 0.0f;

    b2PolygonShape box;
    box.SetAsBox(hx, hy);
    b2Transform start(B2(center), b2Rot(angleDegrees * Mathf::Deg2Rad));
    b2DistanceProxy caster;
    caster.Set(&box, 0);

    // The box moves without turning, so the union of its bounds at both ends covers the whole
    // path. For a slanted path it also takes in corners that the box never crosses, which Cast
    // sorts out.
    b2AABB sweep, atEnd;
    box.ComputeAABB(&sweep, start, 0);
    b2Transform end(start.p + reach * unit, start.q);
    box.ComputeAABB(&atEnd, end, 0);
    sweep.Combine(atEnd);

    ForEachFixture(mWorld, sweep, [&](b2Fixture* f) {
        if (!Accepts(f, filter)) return;
        const b2Shape* shape = f->GetShape();
        b2DistanceProxy target;
        target.Set(shape, 0);
        ColliderGeometry::CastHit hit;
        if (!ColliderGeometry::Cast(caster, 0.0f, start, unit, reach, target, ColliderGeometry::SurfaceRadius(*shape),
                                    f->GetBody()->GetTransform(), hit))
            return;
        // Distance 0 means that the box touched the collider before moving. Such a hit has no
        // point of first contact, so the box's centre is reported instead.
        if (hit.distance == 0.0f && !filter.startInColliders) return;
        Vector2 point = hit.distance == 0.0f ? center : V2(hit.point);
        mFound.push_back({ColliderOf(f), point, V2(hit.normal), hit.distance});
    });
    return WriteHits(reach, results);
}

int PhysicsQueries::OverlapBox(Vector2 center, Vector2 size, float angleDegrees, const Filter& filter,
                               std::span<Collider2D*> results) const {
    mOverlap.clear();
    if (results.empty()) return 0;
    float hx = 0.5f * std::fabs(size.x), hy = 0.5f * std::fabs(size.y);
    if (hx < b2_linearSlop || hy < b2_linearSlop) return OverlapPoint(center, filter, results);
    b2PolygonShape box;
    box.SetAsBox(hx, hy);
    b2Transform xf(B2(center), b2Rot(angleDegrees * Mathf::Deg2Rad));
    b2DistanceProxy proxy;
    proxy.Set(&box, 0);
    b2AABB aabb;
    box.ComputeAABB(&aabb, xf, 0);
    ForEachFixture(mWorld, aabb, [&](b2Fixture* f) {
        if (!Accepts(f, filter)) return;
        b2DistanceProxy target;
        target.Set(f->GetShape(), 0);
        // Bounds can overlap while the shapes are apart, as with a turned box, so the gap between
        // the surfaces decides. A gap below kTouchSlop counts as touching.
        if (ColliderGeometry::Separation(proxy, 0.0f, xf, target, ColliderGeometry::SurfaceRadius(*f->GetShape()),
                                         f->GetBody()->GetTransform()) < ColliderGeometry::kTouchSlop)
            mOverlap.push_back(ColliderOf(f));
    });
    return WriteColliders(results);
}

int PhysicsQueries::OverlapCircle(Vector2 center, float radius, const Filter& filter,
                                  std::span<Collider2D*> results) const {
    mOverlap.clear();
    if (results.empty()) return 0;
    // A negative radius is taken by its size. Otherwise it would turn the bounds below inside out.
    radius = std::fabs(radius);
    b2Vec2 c = B2(center);
    b2DistanceProxy proxy;
    // The circle is a single point with its radius handed to Separation. The point is already in
    // world coordinates, hence the identity transform.
    proxy.Set(&c, 1, 0.0f);
    b2Transform identity;
    identity.SetIdentity();
    b2AABB aabb;
    // Widened by the slop so that a collider just outside the radius, but close enough to count as
    // touching, is still a candidate.
    aabb.lowerBound = c - b2Vec2(radius + ColliderGeometry::kTouchSlop, radius + ColliderGeometry::kTouchSlop);
    aabb.upperBound = c + b2Vec2(radius + ColliderGeometry::kTouchSlop, radius + ColliderGeometry::kTouchSlop);
    ForEachFixture(mWorld, aabb, [&](b2Fixture* f) {
        if (!Accepts(f, filter)) return;
        b2DistanceProxy target;
        target.Set(f->GetShape(), 0);
        if (ColliderGeometry::Separation(proxy, radius, identity, target,
                                         ColliderGeometry::SurfaceRadius(*f->GetShape()),
                                         f->GetBody()->GetTransform()) < ColliderGeometry::kTouchSlop)
            mOverlap.push_back(ColliderOf(f));
    });
    return WriteColliders(results);
}

int PhysicsQueries::OverlapPoint(Vector2 point, const Filter& filter, std::span<Collider2D*> results) const {
    mOverlap.clear();
    if (results.empty()) return 0;
    b2Vec2 p = B2(point);
    b2AABB aabb;
    // The margin only widens the candidate search. TestPoint on the exact point decides, so a near
    // miss within the slop is not reported.
    aabb.lowerBound = p - b2Vec2(ColliderGeometry::kTouchSlop, ColliderGeometry::kTouchSlop);
    aabb.upperBound = p + b2Vec2(ColliderGeometry::kTouchSlop, ColliderGeometry::kTouchSlop);
    ForEachFixture(mWorld, aabb, [&](b2Fixture* f) {
        if (Accepts(f, filter) && f->TestPoint(p)) mOverlap.push_back(ColliderOf(f));
    });
    return WriteColliders(results);
}

}  // namespace Engine
