#pragma once
// Kills what touches it: a hazard's trigger area (spikes, a pit, water) or a solid
// hazard's collider. An object on a layer of targetLayerMask that touches it is handed
// to Colliding(collider) and then OnCollideWith(object); the kit's OnCollideWith kills
// the object's Health (on it or a parent) unless it is already dead, so a dead
// character falling through is never killed twice. The game's hazards replace
// OnCollideWith (respawn points, the character's order) or Colliding (which colliders
// count).
//
// Touch paths, each reporting a collider once per touch:
// - a trigger collider on this object: the trigger enter;
// - a solid collider on this object: the collision enter (dynamic bodies), and for
//   kinematic characters (which the solver never reports against a static or
//   kinematic hazard) a check each fixed step for target colliders within
//   contactMargin of the hazard's bounds.
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

namespace Engine {

class Collider2D;

class KillZone : public Component {
public:
    // Data.
    int targetLayerMask;          // layers that are killed (default: "Player")
    float contactMargin = 0.05f;  // world units: how near counts as touching a solid hazard

    KillZone();

    void OnEnable() override;
    void OnDisable() override;
    void FixedUpdate() override;
    void OnTriggerEnter2D(Collider2D& other) override;
    void OnCollisionEnter2D(const Collision2D& collision) override;

    // A collider touched the hazard: when its layer is a target, OnCollideWith(its object).
    virtual void Colliding(Collider2D* collider);
    // What touching does: the kit kills the object's Health when it is alive.
    virtual void OnCollideWith(GameObject* object);

private:
    void CheckSolidContacts();

    std::vector<Ref<Collider2D>> mTouching;  // solid path: colliders touching in the last step
    std::vector<Ref<Collider2D>> mPrevious;
    std::vector<Collider2D*> mScratch;
    // The object's own colliders, found again only when its component list changes: the
    // solid path runs every physics step, and a cast per component per step was most
    // of a resting trap's cost.
    std::vector<Ref<Collider2D>> mOwnColliders;
    size_t mOwnComponentCount = static_cast<size_t>(-1);
    const Component* mOwnLastComponent = nullptr;
};

}  // namespace Engine
