/*
 * Tracks which objects are inside a trigger, each with the colliders it has there, and fires enter
 * and exit actions once per object rather than per collider. An object whose collider passes
 * CheckConditions becomes an occupant; Activate then runs its enter action, at once with
 * autoActivation or from Update on a button press. Leave runs the exit action, but just for an
 * occupant that was activated. Either action may change the occupant list, so loops here return or
 * start again after one.
 */
#include "platform/kit/bases/ActivationZone.h"

#include <algorithm>

#include "platform/engine/GameObject.h"
#include "platform/kit/character/Character.h"
#include "platform/kit/character/CharacterBindings.h"
#include "platform/kit/character/InputManager.h"
#include "platform/kit/feedback/FeedbackPlayer.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/Rigidbody2D.h"

namespace Engine {
namespace {

// What a collider belongs to, for counting an object once however many colliders it has.
GameObject* OwnerOf(const Collider2D& c) {
    // A collider on a child object counts as its body's object, so a character built of several
    // colliders is one occupant.
    Rigidbody2D* rb = c.attachedRigidbody();
    return rb ? rb->gameObject() : c.gameObject();
}

}  // namespace

// The result points into mOccupants, so adding or removing an occupant invalidates it.
ActivationZone::Occupant* ActivationZone::Find(const GameObject* object) {
    for (Occupant& o : mOccupants)
        if (o.object.Get() == object) return &o;
    return nullptr;
}

// Without the `&& object` test, null would match an occupant whose object is gone.
bool ActivationZone::Contains(const GameObject* object) const {
    return std::any_of(mOccupants.begin(), mOccupants.end(),
                       [&](const Occupant& o) { return o.object.Get() == object && object; });
}

std::vector<Collider2D*> ActivationZone::collidersInZone() const {
    std::vector<Collider2D*> out;
    for (const Occupant& o : mOccupants)
        for (const Entry& e : o.colliders)
            if (Collider2D* c = e.collider.Get()) out.push_back(c);
    return out;
}

std::vector<GameObject*> ActivationZone::objectsInZone() const {
    std::vector<GameObject*> out;
    for (const Occupant& o : mOccupants)
        if (GameObject* go = o.object.Get()) out.push_back(go);
    return out;
}

// The highest activatedAt wins: with occupants stamped 3 and 5 it is 5's character, and 3's once 5
// has left. Occupants still at 0 are passed over.
Character* ActivationZone::currentCharacter() const {
    const Occupant* latest = nullptr;
    for (const Occupant& o : mOccupants)
        if (o.activatedAt > 0 && o.object && (!latest || o.activatedAt > latest->activatedAt)) latest = &o;
    return latest ? latest->object->GetComponentInParent<Character>() : nullptr;
}

void ActivationZone::OnDisable() {
    // Exits are not delivered to a disabled zone: whoever is inside when it comes back
    // enters afresh.
    mOccupants.clear();
}

// Conditions are checked for an object's first collider; later ones join the occupant whatever
// their layer.
void ActivationZone::OnTriggerEnter2D(Collider2D& other) {
    GameObject* owner = OwnerOf(other);
    if (Occupant* o = Find(owner)) {
        for (Entry& e : o->colliders)
            if (e.collider.Get() == &other) {
                // Enters and exits of one collider are counted: after two enters, the first exit
                // leaves pairs at 1 and the collider stays inside.
                ++e.pairs;
                return;
            }
        o->colliders.push_back({Ref<Collider2D>(&other), 1});
        return;
    }
    if (!CheckConditions(&other)) return;
    // The check may have changed what is inside (a subclass's side effects).
    if (Find(owner)) return;
    // activatedAt 0 means inside but not activated. The occupant must be listed before Activate,
    // which looks it up.
    mOccupants.push_back({Ref<GameObject>(owner), {{Ref<Collider2D>(&other), 1}}, 0});
    if (autoActivation) Activate(owner);
}

void ActivationZone::Activate(const GameObject* object) {
    Occupant* o = Find(object);
    if (!o || o->activatedAt > 0) return;
    // Stamped before the action runs, so a nested Activate for the same object does nothing and an
    // exit during the action still counts as one from an activated occupant.
    o->activatedAt = ++mActivations;
    GameObject* go = o->object.Get();
    // The action may make colliders leave (and this vector change): `o` is not used after.
    TriggerButtonAction(go);
}

// Searches by collider, not by owner, so an exit still matches if the collider's body changed
// since it entered.
void ActivationZone::OnTriggerExit2D(Collider2D& other) {
    for (size_t i = 0; i < mOccupants.size(); ++i) {
        auto& cols = mOccupants[i].colliders;
        auto it = std::find_if(cols.begin(), cols.end(), [&](const Entry& e) { return e.collider.Get() == &other; });
        if (it == cols.end()) continue;
        if (--it->pairs > 0) return;
        cols.erase(it);
        if (cols.empty()) Leave(i, &other);
        return;
    }
}

void ActivationZone::Leave(size_t index, Collider2D* exiting) {
    // Taken out of the list first: the exit action sees the zone without this object, and changes
    // it makes to the list can't touch `gone`.
    Occupant gone = std::move(mOccupants[index]);
    mOccupants.erase(mOccupants.begin() + static_cast<std::ptrdiff_t>(index));
    GameObject* go = gone.object.Get();
    if (gone.activatedAt == 0 || !go) return;
    Ref<Collider2D> outer = mExiting;  // an exit action may cause another exit
    mExiting = exiting;
    TriggerExitAction(go);
    mExiting = outer;
}

// Drops the collider whatever its pairs count and runs no exit action, even when that removes an
// activated occupant.
void ActivationZone::ForgetCollider(Collider2D* collider) {
    if (!collider) return;
    for (size_t i = 0; i < mOccupants.size(); ++i) {
        auto& cols = mOccupants[i].colliders;
        auto it = std::find_if(cols.begin(), cols.end(), [&](const Entry& e) { return e.collider.Get() == collider; });
        if (it == cols.end()) continue;
        cols.erase(it);
        if (cols.empty()) mOccupants.erase(mOccupants.begin() + static_cast<std::ptrdiff_t>(i));
        return;
    }
}

void ActivationZone::DropGone() {
    // The physics sends exits for colliders switched off or destroyed inside; this
    // catches what it cannot (a collider gone while this zone was busy elsewhere).
    for (size_t i = 0; i < mOccupants.size();) {
        Occupant& o = mOccupants[i];
        // Pair counts are ignored here, as a disabled or destroyed collider is out however many
        // enters it had.
        std::erase_if(o.colliders, [](const Entry& e) { return !e.collider || !e.collider->isActiveAndEnabled(); });
        GameObject* go = o.object.Get();
        if (go && go->activeInHierarchy() && !o.colliders.empty()) {
            ++i;
            continue;
        }
        Leave(i, nullptr);
        i = 0;  // the exit action may have changed the list
    }
}

void ActivationZone::FixedUpdate() { DropGone(); }

void ActivationZone::Update() {
    if (autoActivation || mOccupants.empty()) return;
    for (size_t i = 0; i < mOccupants.size(); ++i) {
        Occupant& o = mOccupants[i];
        if (o.activatedAt > 0 || !o.object) continue;
        Character* ch = o.object->GetComponentInParent<Character>();
        // The press is read from the occupant's own character, so another character's button
        // doesn't activate it.
        InputManager* input = ch ? ch->linkedInputManager() : nullptr;
        if (!input || !input->Button(activationButton).down) continue;
        Activate(o.object.Get());
        return;  // one a frame: the action may have changed the list
    }
}

bool ActivationZone::CheckConditions(Collider2D* collider) {
    if (!collider || !LayerMask::Contains(targetLayerMask, collider->layer())) return false;
    // requiresPlayerType alone also demands a character, since the type is read from one.
    if (!requiresCharacter && !requiresPlayerType) return true;
    Character* ch = collider->gameObject()->GetComponentInParent<Character>();
    if (!ch) return false;
    if (requiresPlayerType && ch->characterType != CharacterType::Player) return false;
    return true;
}

// activable gates just the event; feedbacks play regardless, and the occupant counts as activated
// either way.
void ActivationZone::TriggerButtonAction(GameObject* object) {
    if (FeedbackPlayer* f = enterFeedbacks.Get()) f->PlayFeedbacks(object ? object->transform().position() : transform().position());
    if (activable) activationEvent.Invoke();
}

// activable is read at exit time, so switching it off while an object is inside silences that
// object's exit event.
void ActivationZone::TriggerExitAction(GameObject* object) {
    if (FeedbackPlayer* f = exitFeedbacks.Get()) f->PlayFeedbacks(object ? object->transform().position() : transform().position());
    if (activable) exitEvent.Invoke();
}

STICKDUO_COMPONENT(ActivationZone) {
    type.Field(FIELD(activable))
        .Field(FIELD(autoActivation))
        .Field(FIELD(activationButton))
        .Field(FIELD(requiresCharacter))
        .Field(FIELD(requiresPlayerType))
        .Field(FIELD(enterFeedbacks))
        .Field(FIELD(exitFeedbacks))
        .Field(FIELD(activationEvent))
        .Field(FIELD(exitEvent))
        .Method("SetActivable", &ActivationZone::SetActivable);
    LayerMaskField(type, "targetLayerMask", &ActivationZone::targetLayerMask);
}

}  // namespace Engine
