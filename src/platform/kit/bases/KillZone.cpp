/*
 * Turns touches into kills. Trigger enters go straight to Colliding, while solid contacts pass
 * through mTouching, which the collision callback and the fixed-step overlap check share:
 * whichever sees a collider first reports it, and the other finds it listed. The list is rebuilt
 * each fixed step, so a collider that leaves and comes back counts as a new touch. Colliding
 * filters by enabled state and layer, then OnCollideWith looks for a living Health.
 */
#include "platform/kit/bases/KillZone.h"

#include <algorithm>
#include <array>

#include "platform/engine/GameObject.h"
#include "platform/kit/character/CharacterBindings.h"
#include "platform/kit/character/Health.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Collision2D.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/Physics2D.h"

namespace Engine {

KillZone::KillZone() {
    int player = LayerMask::NameToLayer("Player");
    // Without a "Player" layer the lookup is negative and cannot form a mask, so the zone targets
    // every layer.
    targetLayerMask = player >= 0 ? LayerMask::Of(player) : LayerMask::kEverything;
}

// Starting from an empty list means a collider already resting on the hazard is reported again
// after re-enabling.
void KillZone::OnEnable() { mTouching.clear(); }

void KillZone::OnDisable() { mTouching.clear(); }

void KillZone::OnTriggerEnter2D(Collider2D& other) { Colliding(&other); }

void KillZone::OnCollisionEnter2D(const Collision2D& collision) {
    // The solid contact check reports kinematic characters; a dynamic body that the
    // solver reports may also be within the margin: count it once.
    Collider2D* c = collision.collider;
    if (!c) return;
    if (std::any_of(mTouching.begin(), mTouching.end(), [&](const Ref<Collider2D>& t) { return t.Get() == c; })) return;
    mTouching.emplace_back(c);
    Colliding(c);
}

void KillZone::FixedUpdate() { CheckSolidContacts(); }

void KillZone::CheckSolidContacts() {
    mScratch.clear();
    bool anySolid = false;
    std::array<Collider2D*, 16> found{};
    const auto& components = gameObject()->components();
    const Component* last = components.empty() ? nullptr : components.back().get();
    // A changed count or last component triggers a new search; the Refs let the loop below skip
    // colliders destroyed since.
    if (components.size() != mOwnComponentCount || last != mOwnLastComponent) {
        mOwnComponentCount = components.size();
        mOwnLastComponent = last;
        mOwnColliders.clear();
        for (const auto& component : components)
            if (auto* c = dynamic_cast<Collider2D*>(component.get())) mOwnColliders.emplace_back(c);
    }
    for (const Ref<Collider2D>& own : mOwnColliders) {
        Collider2D* mine = own.Get();
        if (!mine || mine->isTrigger || !mine->isActiveAndEnabled()) continue;
        anySolid = true;
        Bounds b = mine->bounds();
        // The margin is added on both sides: a 1 x 1 hazard with margin 0.05 is tested as 1.1 x
        // 1.1.
        Vector2 size{b.size().x + 2.0f * contactMargin, b.size().y + 2.0f * contactMargin};
        int n = Physics2D::OverlapBoxNonAlloc({b.center.x, b.center.y}, size, 0.0f, found, targetLayerMask, mine,
                                              QueryTriggers::Ignore);
        for (int i = 0; i < n; ++i) {
            Collider2D* c = found[static_cast<size_t>(i)];
            if (c->gameObject() == gameObject()) continue;
            // Two solid colliders of the hazard may find the same target, which must be reported
            // once.
            if (std::find(mScratch.begin(), mScratch.end(), c) == mScratch.end()) mScratch.push_back(c);
        }
    }
    if (!anySolid) {
        mTouching.clear();
        return;
    }
    // Report only new touches; a collider that stays in contact is not killed again
    // every step (the game's hazards do more than kill).
    mPrevious.swap(mTouching);
    // The new list is complete before any callback runs, and the loop below walks mScratch, so a
    // callback that disables the zone and clears mTouching does not disturb it.
    mTouching.clear();
    for (Collider2D* c : mScratch) mTouching.emplace_back(c);
    for (Collider2D* c : mScratch) {
        bool known = std::any_of(mPrevious.begin(), mPrevious.end(), [&](const Ref<Collider2D>& t) { return t.Get() == c; });
        if (!known && isActiveAndEnabled()) Colliding(c);
    }
}

void KillZone::Colliding(Collider2D* collider) {
    if (!collider || !isActiveAndEnabled()) return;
    if (!LayerMask::Contains(targetLayerMask, collider->layer())) return;
    OnCollideWith(collider->gameObject());
}

void KillZone::OnCollideWith(GameObject* object) {
    if (!object) return;
    Health* health = object->GetComponentInParent<Health>();
    if (!health || health->isDead()) return;
    health->Kill();
}

STICKDUO_COMPONENT(KillZone) {
    type.Field(FIELD(contactMargin));
    LayerMaskField(type, "targetLayerMask", &KillZone::targetLayerMask);
}

}  // namespace Engine
