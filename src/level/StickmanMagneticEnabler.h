#pragma once
// A stickman's magnet: while enabled, collectible items (coins) in an area around the
// stickman fly to it. One sits on a child of each stickman, disabled; the level
// controller enables it for the time of a magnet pickup (PickedMagnet) and disables it
// after (CloseMagnet).
//
// - Enabled: `magnet` (the aura drawn around the stickman) is shown and a sweep runs
//   three times, kSweepInterval apart (at 0, 0.25 and 0.5 s of game time): every
//   collider in TargetLayerMask overlapping the pull area gets the follow rule. Between
//   sweeps and after them, every fixed step, a collider of TargetLayerMask that was not
//   in the area the step before gets the follow rule (it entered the area).
// - Disabled: `magnet` is hidden. Items already flying keep flying to the stickman.
// - Follow rule for an object: it must have a MagneticItem (on it or a parent); an item whose
//   magneticTypeID is not 0 must have its id in MagneticTypeIDs; then FollowAcceleration
//   and FollowPositionSpeed are copied into it where the overrides are set, and it is
//   told to follow the stickman (the Character above this object, else this object).
//
// The pull area is the box of `boxCollider2D` (its size and offset, placed by its
// transform), kept as a switched-off trigger: the magnet looks for items itself. A live
// trigger under a stickman would be the stickman to every pickup, exit and hazard it
// overlapped, since those find the character in the collider's parents, and would take
// every coin at once instead of pulling it. Items are usually triggers: they are found
// whatever Physics2D::queriesHitTriggers says.
#include <vector>

#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Component.h"

namespace Engine {
class BoxCollider2D;
class Collider2D;
class GameObject;
class Transform;
}  // namespace Engine

class StickmanMagneticEnabler : public Engine::Component {
public:
    static constexpr int kSweeps = 3;
    static constexpr float kSweepInterval = 0.25f;  // seconds (scaled) between sweeps
    static constexpr int kMaxItems = 64;            // colliders one query can report

    // Level data.
    Engine::Ref<Engine::BoxCollider2D> boxCollider2D;  // the pull area; empty: the one on this object
    Engine::Ref<Engine::GameObject> magnet;            // the magnet's look; may be empty
    int TargetLayerMask;                              // layers pulled (default: "Player"; set it to the items' layer)
    std::vector<int> MagneticTypeIDs;                 // item types this magnet pulls (type 0 always)
    bool OverrideFollowPositionSpeed = false;
    float FollowPositionSpeed = 5.0f;                 // units/s, given to items when overridden
    bool OverrideFollowAcceleration = false;
    float FollowAcceleration = 0.75f;                 // share of the speed gained per second, when overridden

    StickmanMagneticEnabler();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void FixedUpdate() override;

    // The follow rule for `object` (see above); false when it does not apply.
    bool Attract(Engine::GameObject* object);
    // What the items fly to: the stickman's transform.
    Engine::Transform* followTarget() const;

private:
    Engine::Routine Sweep();
    // Colliders of TargetLayerMask in the pull area now; false when there is no area.
    bool Overlapping(std::vector<Engine::Collider2D*>& out) const;
    void SweepOnce();

    Engine::RoutineHandle mSweep;
    std::vector<Engine::Ref<Engine::Collider2D>> mInside;  // in the area at the last look
    std::vector<Engine::Collider2D*> mScratch;
};
