#pragma once
// A trigger area that characters activate: exits, doors, signs. When an object enters
// (its first collider) and CheckConditions(collider) holds, the object is in the zone;
// the enter action TriggerButtonAction(object) runs at once with autoActivation, or
// when the character presses `activationButton` while inside. When the object's last
// collider leaves, or is switched off or destroyed inside (a dying character's collider
// goes off), the object leaves the zone: TriggerExitAction(object) runs if its enter
// action did. Two colliders of one object count as one; the object is the colliders'
// rigid body's object (a character and its child sensors are one).
//
// The kit's actions play their feedbacks and, while `activable`, invoke the data-bound
// events: activationEvent on enter, exitEvent on exit. The game's exits override
// CheckConditions and the actions (calling CheckConditions of this class for the kit's
// own conditions, and invoking the events themselves).
//
// Conditions of the kit, each a field: requiresCharacter (a Character on the collider's
// object or a parent), requiresPlayerType (that Character is a Player, the one in
// control), and a collider layer in targetLayerMask.
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/DataEvent.h"
#include "platform/engine/Object.h"

namespace Engine {

class Character;
class Collider2D;
class FeedbackPlayer;

class ActivationZone : public Component {
public:
    // Data.
    bool activable = true;           // false: the actions run but fire no events
    bool autoActivation = true;      // true: on enter; false: on the button, while inside
    std::string activationButton = "Interact";  // action name of the character's InputManager
    bool requiresCharacter = true;
    bool requiresPlayerType = true;
    int targetLayerMask = -1;        // layers that may activate (default: every layer)
    Ref<FeedbackPlayer> enterFeedbacks;  // may be empty
    Ref<FeedbackPlayer> exitFeedbacks;   // may be empty
    DataEvent activationEvent;       // enter, while activable
    DataEvent exitEvent;             // exit, while activable

    void OnDisable() override;
    void Update() override;
    void FixedUpdate() override;
    void OnTriggerEnter2D(Collider2D& other) override;
    void OnTriggerExit2D(Collider2D& other) override;

    // The kit's conditions for `collider` entering (see above).
    virtual bool CheckConditions(Collider2D* collider);
    // Enter action (the kit's: enterFeedbacks, then activationEvent while activable).
    virtual void TriggerButtonAction(GameObject* object);
    // Exit action (the kit's: exitFeedbacks, then exitEvent while activable). The
    // object's colliders are already forgotten when it runs.
    virtual void TriggerExitAction(GameObject* object);

    // Stops counting `collider` as staying: an object whose last collider is forgotten
    // is out of the zone without an exit action (and leaving later does nothing).
    void ForgetCollider(Collider2D* collider);
    void SetActivable(bool value) { activable = value; }

    // The colliders staying in the zone (of objects that met the conditions).
    std::vector<Collider2D*> collidersInZone() const;
    // Objects in the zone, in the order they came.
    std::vector<GameObject*> objectsInZone() const;
    bool Contains(const GameObject* object) const;
    // The collider whose leaving runs the current exit action (null outside it).
    Collider2D* exitingCollider() const { return mExiting.Get(); }
    // The character of the object whose enter action ran last and that is still in the
    // zone, or nullptr.
    Character* currentCharacter() const;

private:
    struct Entry {
        Ref<Collider2D> collider;
        int pairs = 0;  // the zone's colliders it touches
    };
    struct Occupant {
        Ref<GameObject> object;
        std::vector<Entry> colliders;
        uint64_t activatedAt = 0;  // order of its enter action; 0: not run
    };
    Occupant* Find(const GameObject* object);
    void Activate(const GameObject* object);
    void Leave(size_t index, Collider2D* exiting);
    void DropGone();

    std::vector<Occupant> mOccupants;
    uint64_t mActivations = 0;
    Ref<Collider2D> mExiting;
};

}  // namespace Engine
