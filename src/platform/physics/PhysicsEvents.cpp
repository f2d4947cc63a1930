/*
 * Keeps the trigger and collision pairs of a physics world and turns them into callbacks on
 * components. Collisions arrive through the Box2D contact hooks and are counted per pair in
 * mTouches, while triggers are found by DetectTriggers, which compares the overlaps of this step
 * with the pairs remembered in mTriggerPairs. Both only queue events, and Deliver sends them
 * later, triggers before collisions. A step therefore runs BeginStep, the Box2D step, EndStep,
 * DetectTriggers and Deliver. Callbacks can change the pairs while they run, so events hold Refs
 * and a serial that are checked again before use.
 */
#include "platform/physics/Box2DVectors.h"
#include "platform/physics/PhysicsEvents.h"

#include <box2d/box2d.h>
#include <box2d/b2_distance.h>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/ColliderGeometry.h"
#include "platform/physics/Collision2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/PhysicsQueries.h"
#include "platform/physics/Rigidbody2D.h"

namespace Engine {
namespace {

// Whether `go` takes callbacks now.
bool Receives(GameObject* go) { return go && go->Life()->alive && !go->IsDestroying() && go->activeInHierarchy(); }

bool Alive(const Ref<Collider2D>& c) { return static_cast<bool>(c); }

// Calls `call` on each running component of `self`'s object and then, when its rigid
// body sits on another object (a collider on a child), of the body's object.
template <typename F>
void ForEachReceiver(Collider2D& self, const Ref<Collider2D>& other, F call) {
    Ref<Collider2D> selfRef(&self);
    GameObject* own = self.gameObject();
    Rigidbody2D* rb = self.attachedRigidbody();
    GameObject* bodyObject = rb ? rb->gameObject() : nullptr;
    // The body's object is replaced by null when it is the collider's own object, so no component
    // is called twice. The break below leaves only the inner loop, and the second object is then
    // tested afresh.
    for (GameObject* go : {own, bodyObject != own ? bodyObject : nullptr}) {
        if (!go) continue;
        // Components added by a callback join at the commit point; the walk re-reads the
        // list because adding may move it.
        size_t n = go->components().size();
        for (size_t i = 0; i < n && i < go->components().size(); ++i) {
            if (!selfRef || !other || !Receives(go)) break;
            Component* c = go->components()[i].get();
            if (!c->isActiveAndEnabled() || c->IsDestroying()) continue;
            call(*c);
        }
    }
}

}  // namespace

// Orders the two ids so that a pair has one key whichever collider comes first: ids 7 and 3 give
// {3, 7} both ways.
PhysicsEvents::PairKey PhysicsEvents::KeyOf(const Collider2D* x, const Collider2D* y) {
    uint64_t a = x->GetInstanceID(), b = y->GetInstanceID();
    return a < b ? PairKey{a, b} : PairKey{b, a};
}

void PhysicsEvents::BeginContact(b2Contact* contact) {
    b2Fixture* fa = contact->GetFixtureA();
    b2Fixture* fb = contact->GetFixtureB();
    if (fa->IsSensor() || fb->IsSensor()) return;
    Collider2D* ca = PhysicsQueries::ColliderOf(fa);
    Collider2D* cb = PhysicsQueries::ColliderOf(fb);
    if (!ca || !cb) return;
    // Counts fixture contacts per collider pair. Against a collider made of two fixtures, the
    // first contact inserts the pair and fires, and the second only raises count to 2. A pair kept
    // over a rebuild is still in the map with kept set, so its renewed contact counts up from 0
    // without a second enter.
    auto [it, inserted] = mTouches.try_emplace(KeyOf(ca, cb));
    Touch& t = it->second;
    bool fire = inserted || (t.count == 0 && !t.kept);
    t.kept = false;
    ++t.count;
    if (!fire) return;

    // Here a and b follow Box2D's fixture order, not the id order of PairKey, because the manifold
    // normal points from fixture A to fixture B. The contact data is copied now, since the
    // b2Contact may be gone by the time Deliver runs.
    CollisionEvent e;
    e.a = Ref<Collider2D>(ca);
    e.b = Ref<Collider2D>(cb);
    b2WorldManifold wm;
    contact->GetWorldManifold(&wm);
    e.normal = V2(wm.normal);
    e.count = contact->GetManifold()->pointCount;
    for (int i = 0; i < e.count && i < 2; ++i) {
        e.points[i] = V2(wm.points[i]);
        e.separations[i] = wm.separations[i];
    }
    // With no manifold points wm.points holds nothing usable, so the centre of mass of the first
    // body stands in as the place where both velocities are measured.
    b2Vec2 at = e.count > 0 ? wm.points[0] : fa->GetBody()->GetWorldCenter();
    e.velocityA = V2(fa->GetBody()->GetLinearVelocityFromWorldPoint(at));
    e.velocityB = V2(fb->GetBody()->GetLinearVelocityFromWorldPoint(at));
    mCollisionEvents.push_back(std::move(e));
}

void PhysicsEvents::EndContact(b2Contact* contact) {
    b2Fixture* fa = contact->GetFixtureA();
    b2Fixture* fb = contact->GetFixtureB();
    if (fa->IsSensor() || fb->IsSensor()) return;
    Collider2D* ca = PhysicsQueries::ColliderOf(fa);
    Collider2D* cb = PhysicsQueries::ColliderOf(fb);
    if (!ca || !cb) return;
    auto it = mTouches.find(KeyOf(ca, cb));
    if (it == mTouches.end()) return;
    // Only the last fixture contact of the pair ends the touch: with two contacts open, the first
    // end leaves count at 1 and returns here.
    if (--it->second.count > 0) return;
    // During a rebuild the old fixtures end their contacts before the new ones begin theirs. The
    // entry stays at count 0 so that BeginContact can tell a renewed touch from a new one.
    if (mKeepTouches) {
        it->second.count = 0;
        it->second.kept = true;
        mAnyKept = true;
    } else {
        mTouches.erase(it);
    }
}

// Drops kept pairs that the step did not touch again. Their next contact then counts as new and
// fires. mAnyKept saves walking the map in steps without a rebuild.
void PhysicsEvents::EndStep() {
    if (!mAnyKept) return;
    mAnyKept = false;
    std::erase_if(mTouches, [](const auto& entry) { return entry.second.count <= 0; });
}

// Works by mark and sweep: each overlapping pair gets seenStep set to the current step, then every
// pair whose mark is older has come apart and is erased.
void PhysicsEvents::DetectTriggers(const b2World& world, const std::vector<Collider2D*>& colliders) {
    ++mStep;
    struct Candidates : b2QueryCallback {
        std::vector<b2Fixture*> found;
        bool ReportFixture(b2Fixture* f) override {
            found.push_back(f);
            return true;
        }
    } candidates;

    for (Collider2D* trigger : colliders) {
        if (!trigger->isTrigger) continue;
        for (b2Fixture* f : trigger->fixtures()) {
            b2Body* body = f->GetBody();
            // A disabled body has no broad-phase proxies in Box2D, so GetAABB(0) would have
            // nothing to read.
            if (!body->IsEnabled()) continue;
            candidates.found.clear();
            world.QueryAABB(&candidates, f->GetAABB(0));
            b2DistanceProxy proxyA;
            proxyA.Set(f->GetShape(), 0);
            float radiusA = ColliderGeometry::SurfaceRadius(*f->GetShape());
            for (b2Fixture* g : candidates.found) {
                Collider2D* other = PhysicsQueries::ColliderOf(g);
                if (!other || other == trigger || g->GetBody() == body) continue;
                if (body->GetType() == b2_staticBody && g->GetBody()->GetType() == b2_staticBody) continue;
                if (!Physics2D::LayersCollide(trigger->gameObject()->layer(), other->gameObject()->layer())) continue;
                PairKey key = KeyOf(trigger, other);
                auto it = mTriggerPairs.find(key);
                // Several fixtures, or two colliders that are both triggers, can bring up the same
                // pair again in one step. Once it is marked, the exact distance test is not
                // needed.
                if (it != mTriggerPairs.end() && it->second.seenStep == mStep) continue;
                b2DistanceProxy proxyB;
                proxyB.Set(g->GetShape(), 0);
                float gap = ColliderGeometry::Separation(proxyA, radiusA, body->GetTransform(), proxyB,
                                                         ColliderGeometry::SurfaceRadius(*g->GetShape()),
                                                         g->GetBody()->GetTransform());
                if (gap >= ColliderGeometry::kTouchSlop) continue;
                if (it == mTriggerPairs.end()) {
                    TriggerPair pair;
                    // Gives a the lower id, matching KeyOf, so that enteredA and enteredB keep
                    // meaning the same side however the pair is found.
                    bool triggerFirst = trigger->GetInstanceID() < other->GetInstanceID();
                    pair.a = Ref<Collider2D>(triggerFirst ? trigger : other);
                    pair.b = Ref<Collider2D>(triggerFirst ? other : trigger);
                    pair.serial = mNextSerial++;
                    pair.seenStep = mStep;
                    mTriggerPairs.emplace(key, std::move(pair));
                } else {
                    it->second.seenStep = mStep;
                }
            }
        }
    }

    // Exits go straight to the queue during the walk, while enters and stays wait here so that
    // they can follow in that order.
    std::vector<TriggerEvent> enters, stays;
    for (auto it = mTriggerPairs.begin(); it != mTriggerPairs.end();) {
        TriggerPair& p = it->second;
        if (p.seenStep != mStep) {
            // A pair that neither side has heard of ends silently, so nobody gets an exit without
            // an enter.
            if (p.enteredA || p.enteredB)
                mTriggerEvents.push_back({Kind::Exit, it->first, p.serial, p.a, p.b, p.enteredA, p.enteredB});
            it = mTriggerPairs.erase(it);
            continue;
        }
        if (!p.enteredA && !p.enteredB) {
            // Until it is delivered, a new pair stays an enter.
            enters.push_back({Kind::Enter, it->first, p.serial, p.a, p.b});
        } else {
            stays.push_back({Kind::Stay, it->first, p.serial, p.a, p.b});
        }
        ++it;
    }
    mTriggerEvents.insert(mTriggerEvents.end(), enters.begin(), enters.end());
    mTriggerEvents.insert(mTriggerEvents.end(), stays.begin(), stays.end());
}

// The serial tells apart two meetings of the same colliders: if a pair ended and formed again, its
// key matches but an event of the first meeting does not.
PhysicsEvents::TriggerPair* PhysicsEvents::PairOf(const TriggerEvent& e) {
    auto it = mTriggerPairs.find(e.key);
    return it != mTriggerPairs.end() && it->second.serial == e.serial ? &it->second : nullptr;
}

bool PhysicsEvents::PairStillCurrent(const TriggerEvent& e) const {
    if (!Alive(e.a) || !Alive(e.b)) return false;
    // The sweep has already erased the pair of an exit, so living colliders are all that can be
    // asked for.
    if (e.kind == Kind::Exit) return true;
    auto it = mTriggerPairs.find(e.key);
    return it != mTriggerPairs.end() && it->second.serial == e.serial;
}

void PhysicsEvents::SendTrigger(Kind kind, Collider2D& self, Collider2D& other) {
    Ref<Collider2D> otherRef(&other);
    ForEachReceiver(self, otherRef, [&](Component& c) {
        switch (kind) {
            case Kind::Enter: c.OnTriggerEnter2D(other); break;
            case Kind::Stay: c.OnTriggerStay2D(other); break;
            case Kind::Exit: c.OnTriggerExit2D(other); break;
        }
    });
}

void PhysicsEvents::SendCollision(const CollisionEvent& e, bool sideA) {
    Collider2D* self = sideA ? e.a.Get() : e.b.Get();
    Collider2D* other = sideA ? e.b.Get() : e.a.Get();
    if (!self || !other) return;
    Collision2D col;
    col.collider = other;
    col.otherCollider = self;
    col.rigidbody = other->attachedRigidbody();
    col.otherRigidbody = self->attachedRigidbody();
    col.gameObject = other->gameObject();
    // The velocity of the receiving side minus that of the other. If a is a resting floor and b
    // falls at (0, -5), a gets (0, 5) and b gets (0, -5).
    col.relativeVelocity = sideA ? e.velocityA - e.velocityB : e.velocityB - e.velocityA;
    col.contactCount = e.count;
    Vector2 normal = sideA ? -e.normal : e.normal;  // from the other side toward this one
    for (int i = 0; i < e.count && i < 2; ++i)
        col.contacts[static_cast<size_t>(i)] = {e.points[i], normal, e.separations[i]};
    Ref<Collider2D> otherRef(other);
    ForEachReceiver(*self, otherRef, [&](Component& c) { c.OnCollisionEnter2D(col); });
}

void PhysicsEvents::Deliver() {
    // Takes the queues into locals, so callbacks that reach this object again cannot change the
    // lists being walked.
    auto triggers = std::move(mTriggerEvents);
    mTriggerEvents.clear();
    auto collisions = std::move(mCollisionEvents);
    mCollisionEvents.clear();

    for (const TriggerEvent& e : triggers) {
        if (!PairStillCurrent(e)) continue;
        if (e.kind == Kind::Exit) {
            if (e.enteredA) SendTrigger(e.kind, *e.a.Get(), *e.b.Get());
            if (e.enteredB && PairStillCurrent(e)) SendTrigger(e.kind, *e.b.Get(), *e.a.Get());
            continue;
        }
        // Set before the callbacks run: if one of them disables a collider, ColliderRemoved sees
        // that this side has heard the enter and sends it the exit, while the other side, not yet
        // told, gets neither. PairOf cannot be null here, as PairStillCurrent has just found the
        // pair.
        if (e.kind == Kind::Enter) PairOf(e)->enteredA = true;
        SendTrigger(e.kind, *e.a.Get(), *e.b.Get());
        if (!PairStillCurrent(e)) continue;  // the first side's callbacks may have ended the pair
        if (e.kind == Kind::Enter) PairOf(e)->enteredB = true;
        SendTrigger(e.kind, *e.b.Get(), *e.a.Get());
    }
    for (const CollisionEvent& e : collisions) {
        if (!e.a || !e.b) continue;
        SendCollision(e, true);
        SendCollision(e, false);
    }
}

void PhysicsEvents::ColliderRemoved(Collider2D* collider, bool sendExits) {
    // The pairs are moved out of the map before any callback, since a callback may remove another
    // collider and change mTriggerPairs during the walk.
    std::vector<TriggerPair> ended;
    uint64_t id = collider->GetInstanceID();
    for (auto it = mTriggerPairs.begin(); it != mTriggerPairs.end();) {
        if (it->first.a == id || it->first.b == id) {
            ended.push_back(std::move(it->second));
            it = mTriggerPairs.erase(it);
        } else {
            ++it;
        }
    }
    if (!sendExits) return;
    for (TriggerPair& p : ended) {
        if (p.enteredA && p.a && p.b) SendTrigger(Kind::Exit, *p.a.Get(), *p.b.Get());
        if (p.enteredB && p.a && p.b) SendTrigger(Kind::Exit, *p.b.Get(), *p.a.Get());
    }
}

// mStep and mNextSerial run on, so serials are not reused after a clear.
void PhysicsEvents::Clear() {
    mTriggerPairs.clear();
    mTouches.clear();
    mTriggerEvents.clear();
    mCollisionEvents.clear();
}

}  // namespace Engine
