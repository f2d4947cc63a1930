/*
 * Turns trigger contacts into picks. Enter and exit keep `mInside`, one entry per touching
 * collider, and only a collider whose owner has no entry yet starts a pick. Control then runs
 * through PickItem and CheckIfPickable to PickSuccess, which read the collider and picker from
 * member handles, so those must be set before PickItem is called.
 */
#include "platform/kit/bases/PickableItem.h"

#include <algorithm>

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/kit/bases/ItemPicker.h"
#include "platform/kit/bases/PickableItemEvent.h"
#include "platform/kit/character/Character.h"
#include "platform/kit/feedback/FeedbackPlayer.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/Drawable.h"

namespace Engine {
namespace {

// What a collider belongs to, for counting an object once however many colliders it has.
GameObject* PickerOf(const Collider2D& c) {
    Rigidbody2D* rb = c.attachedRigidbody();
    return rb ? rb->gameObject() : c.gameObject();
}

}  // namespace

void PickableItem::Awake() {
    if (!itemPicker) itemPicker = GetComponent<ItemPicker>();
}

void PickableItem::OnDisable() {
    // Exits are not delivered to a disabled component: whoever is inside now enters
    // afresh when the item comes back.
    mInside.clear();
}

void PickableItem::OnTriggerEnter2D(Collider2D& other) {
    GameObject* owner = PickerOf(other);
    bool ownerInside = false;
    Inside* same = nullptr;
    for (Inside& in : mInside) {
        if (in.owner.Get() == owner) ownerInside = true;
        if (in.collider.Get() == &other) same = &in;
    }
    if (same) {
        // A collider touching two of the item's colliders enters twice, so pairs is 2; the first
        // exit leaves 1 and it still counts as inside, the second erases it.
        ++same->pairs;
        return;
    }
    // Recorded before the test runs, so an owner that is refused must leave with all its colliders
    // before it can try again.
    mInside.push_back({Ref<Collider2D>(&other), Ref<GameObject>(owner), 1});
    if (ownerInside) return;
    _pickingCollider = &other;
    // The collider's own object, which may be a child of the `owner` used for counting.
    _picker = other.gameObject();
    PickItem(other.gameObject());
}

void PickableItem::OnTriggerExit2D(Collider2D& other) {
    auto it = std::find_if(mInside.begin(), mInside.end(), [&](const Inside& in) { return in.collider.Get() == &other; });
    if (it == mInside.end()) return;
    if (--it->pairs <= 0) mInside.erase(it);
    // Entries of colliders destroyed without an exit (never expected) must not hold an
    // owner inside for ever.
    std::erase_if(mInside, [](const Inside& in) { return !in.collider; });
}

void PickableItem::PickItem(GameObject* /*picker*/) {
    if (!CheckIfPickable()) return;
    PickSuccess();
}

bool PickableItem::CheckIfPickable() {
    // Cleared first, so a failed test can't leave the character of an earlier attempt.
    _character.Reset();
    Collider2D* c = _pickingCollider.Get();
    if (!c) return false;
    _character = c->gameObject()->GetComponentInParent<Character>();
    if (!_character) return false;
    // Asked last, so `character()` is already current when CanPick looks at this item.
    if (ItemPicker* p = itemPicker.Get(); p && !p->CanPick(this)) return false;
    return true;
}

void PickableItem::Effects() {
    if (FeedbackPlayer* f = pickFeedbacks.Get()) f->PlayFeedbacks(transform().position());
}

void PickableItem::PickSuccess() {
    Effects();
    PickableItemEvent::Trigger(this, _picker.Get());
    // The handle is read again because an event listener may have destroyed the picker.
    Pick(_picker.Get());
    GameObject* go = gameObject();
    if (disableObjectOnPick) {
        go->SetActive(false);
        return;
    }
    if (disableColliderOnPick)
        for (Collider2D* c : go->GetComponents<Collider2D>()) c->enabled(false);
    if (disableRendererOnPick)
        for (Drawable* d : go->GetComponents<Drawable>()) d->enabled(false);
}

STICKDUO_COMPONENT(PickableItem) {
    type.Field(FIELD(pickFeedbacks))
        .Field(FIELD(disableObjectOnPick))
        .Field(FIELD(disableColliderOnPick))
        .Field(FIELD(disableRendererOnPick))
        .Field(FIELD(itemPicker));
}

}  // namespace Engine
