/*
 * Looks for item colliders in a box around the stickman and tells their MagneticItem to fly to it.
 * Enabling starts Sweep, which attracts whatever is in the box, while FixedUpdate attracts just
 * the colliders that are not yet in mInside. Both get their colliders from Overlapping, by way of
 * mScratch, and both refill mInside.
 */
#include "level/StickmanMagneticEnabler.h"

#include <algorithm>
#include <array>

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/kit/bases/MagneticItem.h"
#include "platform/kit/character/Character.h"
#include "platform/kit/character/CharacterBindings.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/Physics2D.h"

using namespace Engine;

StickmanMagneticEnabler::StickmanMagneticEnabler() {
    const int player = LayerMask::NameToLayer("Player");
    // A project without a "Player" layer gets a negative index, which must not be turned into a
    // mask; the magnet then pulls nothing until level data sets the layers.
    TargetLayerMask = player >= 0 ? LayerMask::Of(player) : LayerMask::kNothing;
}

void StickmanMagneticEnabler::Awake() {
    if (!boxCollider2D) boxCollider2D = GetComponent<BoxCollider2D>();
    if (!boxCollider2D)
        Log::Warning("StickmanMagneticEnabler on \"" + gameObject()->Path() +
                     "\" has no pull area: give it a BoxCollider2D (boxCollider2D)");
    // The area is a shape to query, never a live trigger (see the header).
    if (BoxCollider2D* area = boxCollider2D.Get(); area && area->enabled()) area->enabled(false);
    // A magnet that begins disabled has its look hidden here, so the aura does not show before the
    // first pickup.
    if (!enabled())
        if (GameObject* look = magnet.Get()) look->SetActive(false);
}

void StickmanMagneticEnabler::OnEnable() {
    if (GameObject* look = magnet.Get()) look->SetActive(true);
    // Forgetting the last look makes items already in the box count as new. The old sweep is
    // stopped before another starts, so two never run side by side.
    mInside.clear();
    StopCoroutine(mSweep);
    mSweep = StartCoroutine(Sweep());
}

void StickmanMagneticEnabler::OnDisable() {
    StopCoroutine(mSweep);
    mInside.clear();
    if (GameObject* look = magnet.Get()) look->SetActive(false);
}

Routine StickmanMagneticEnabler::Sweep() {
    for (int i = 0; i < kSweeps; ++i) {
        if (i > 0) co_await WaitForSeconds(kSweepInterval);
        SweepOnce();
    }
}

void StickmanMagneticEnabler::SweepOnce() {
    if (!Overlapping(mScratch)) return;
    // A sweep attracts known colliders again too. Refilling the list here keeps the next fixed
    // step from treating them as new arrivals.
    mInside.clear();
    for (Collider2D* c : mScratch) {
        mInside.emplace_back(c);
        Attract(c->gameObject());
    }
}

void StickmanMagneticEnabler::FixedUpdate() {
    if (!Overlapping(mScratch)) return;
    std::vector<Ref<Collider2D>> before;
    // The swap leaves the previous step's colliders in `before` and an empty mInside to refill. A
    // destroyed collider's Ref matches nothing in the new list.
    before.swap(mInside);
    for (Collider2D* c : mScratch) mInside.emplace_back(c);
    for (Collider2D* c : mScratch) {
        const bool known =
            std::any_of(before.begin(), before.end(), [c](const Ref<Collider2D>& r) { return r.Get() == c; });
        if (!known) Attract(c->gameObject());
    }
}

bool StickmanMagneticEnabler::Overlapping(std::vector<Collider2D*>& out) const {
    out.clear();
    const BoxCollider2D* area = boxCollider2D.Get();
    if (!area) return false;
    const Bounds b = area->bounds();
    std::array<Collider2D*, kMaxItems> found{};
    // The query fills at most 64 slots. The stickman's own colliders are skipped afterwards, so
    // where the mask includes them they use up slots as well.
    const int n = Physics2D::OverlapBoxNonAlloc({b.center.x, b.center.y}, {b.size().x, b.size().y}, 0.0f, found,
                                                TargetLayerMask, area, QueryTriggers::Hit);
    const Character* owner = gameObject()->GetComponentInParent<Character>();
    for (int i = 0; i < n; ++i) {
        Collider2D* c = found[static_cast<size_t>(i)];
        // Never the stickman's own colliders, whatever the mask says.
        if (owner && c->gameObject()->GetComponentInParent<Character>() == owner) continue;
        out.push_back(c);
    }
    // True with an empty list still means a look was made: mInside is emptied, and an item that
    // left the box and comes back counts as new.
    return true;
}

Transform* StickmanMagneticEnabler::followTarget() const {
    if (Character* owner = gameObject()->GetComponentInParent<Character>()) return &owner->transform();
    return &transform();
}

bool StickmanMagneticEnabler::Attract(GameObject* object) {
    if (!object) return false;
    MagneticItem* item = object->GetComponentInParent<MagneticItem>();
    if (!item) return false;
    // With MagneticTypeIDs {1, 2}, items of type 0 and 2 are pulled and an item of type 3 is
    // refused.
    if (item->magneticTypeID != 0 &&
        std::find(MagneticTypeIDs.begin(), MagneticTypeIDs.end(), item->magneticTypeID) == MagneticTypeIDs.end())
        return false;
    // The overrides are written before the item starts to follow, and they stay in the item after
    // the magnet is off.
    if (OverrideFollowAcceleration) item->followAcceleration = FollowAcceleration;
    if (OverrideFollowPositionSpeed) item->followPositionSpeed = FollowPositionSpeed;
    item->SetTarget(followTarget());
    item->StartFollowing();
    return true;
}

STICKDUO_COMPONENT(StickmanMagneticEnabler) {
    type.Field(FIELD(boxCollider2D))
        .Field(FIELD(magnet))
        .Field(FIELD(MagneticTypeIDs))
        .Field(FIELD(OverrideFollowPositionSpeed))
        .Field(FIELD(FollowPositionSpeed))
        .Field(FIELD(OverrideFollowAcceleration))
        .Field(FIELD(FollowAcceleration));
    Engine::LayerMaskField(type, "TargetLayerMask", &StickmanMagneticEnabler::TargetLayerMask);
}
