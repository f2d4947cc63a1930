#pragma once
// Trigger and collision bookkeeping of a physics world, and the delivery of the
// callbacks to components.
//
// Triggers: after each step every trigger collider is tested against what its bounds
// touch (surfaces within ColliderGeometry::kTouchSlop). A pair counts when the layer
// matrix lets the layers collide, the colliders are on different bodies and at least
// one body is kinematic or dynamic (a kinematic character does meet static triggers,
// which Box2D's own sensor contacts would not report). Each step yields, in this order,
// the exits of pairs that came apart, the enters of new pairs and the stays of the rest.
// A collider that is disabled or destroyed while in a pair sends the exits at once,
// while both colliders are still alive.
//
// Collisions: Box2D's begin/end contact events, counted per pair of colliders, so that
// OnCollisionEnter2D comes once when two colliders start touching, however many fixtures
// they have, and not again when a collider is rebuilt while the touch goes on.
//
// Delivery goes to every active-and-enabled component of each side's object, and then of
// its rigid body's object when that is another one (a collider on a child), while the
// object is alive, active and not being destroyed. This is re-checked before each call:
// a callback may disable or destroy anything (destruction waits for the commit point).
#include <cstdint>
#include <map>
#include <vector>

#include "platform/engine/Object.h"
#include "platform/engine/Vector2.h"

class b2Contact;
class b2World;

namespace Engine {

class Collider2D;

class PhysicsEvents {
public:
    // Box2D listener hooks (also called outside a step, when fixtures are destroyed).
    void BeginContact(b2Contact* contact);
    void EndContact(b2Contact* contact);
    // While set, contacts that end do not forget their pair: a collider is being rebuilt.
    void keepTouches(bool keep) { mKeepTouches = keep; }

    // Start of a step: events of a step that was not delivered are dropped.
    void BeginStep() {
        mTriggerEvents.clear();
        mCollisionEvents.clear();
    }
    // After the Box2D step: forget touches that a rebuild kept but the step did not renew.
    void EndStep();
    void DetectTriggers(const b2World& world, const std::vector<Collider2D*>& colliders);
    void Deliver();

    // `collider` leaves the simulation: its trigger pairs end now, with exit callbacks
    // when `sendExits`.
    void ColliderRemoved(Collider2D* collider, bool sendExits);
    // The world is going away: forget everything without callbacks.
    void Clear();

    size_t triggerPairCount() const { return mTriggerPairs.size(); }

private:
    struct PairKey {
        uint64_t a;
        uint64_t b;
        auto operator<=>(const PairKey&) const = default;
    };
    static PairKey KeyOf(const Collider2D* x, const Collider2D* y);

    struct TriggerPair {
        Ref<Collider2D> a;
        Ref<Collider2D> b;
        uint64_t serial = 0;
        uint64_t seenStep = 0;
        bool enteredA = false;  // whether each side has heard the enter (only those hear the exit)
        bool enteredB = false;
    };
    enum class Kind { Enter, Stay, Exit };
    struct TriggerEvent {
        Kind kind;
        PairKey key;
        uint64_t serial;
        Ref<Collider2D> a;
        Ref<Collider2D> b;
        bool enteredA = true;  // exits: which sides heard the enter
        bool enteredB = true;
    };
    struct Touch {
        int count = 0;
        bool kept = false;
    };
    struct CollisionEvent {
        Ref<Collider2D> a;
        Ref<Collider2D> b;
        Vector2 normal;  // from a toward b
        int count = 0;
        Vector2 points[2];
        float separations[2] = {0, 0};
        Vector2 velocityA;
        Vector2 velocityB;
    };

    bool PairStillCurrent(const TriggerEvent& e) const;
    TriggerPair* PairOf(const TriggerEvent& e);
    void SendTrigger(Kind kind, Collider2D& self, Collider2D& other);
    void SendCollision(const CollisionEvent& e, bool sideA);

    std::map<PairKey, TriggerPair> mTriggerPairs;
    std::map<PairKey, Touch> mTouches;
    std::vector<TriggerEvent> mTriggerEvents;
    std::vector<CollisionEvent> mCollisionEvents;
    uint64_t mStep = 0;
    uint64_t mNextSerial = 1;
    bool mKeepTouches = false;
    bool mAnyKept = false;  // some touch waits for a rebuilt collider to touch again
};

}  // namespace Engine
