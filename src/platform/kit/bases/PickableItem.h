#pragma once
// The base of every pickup (keys, coins, lives, magnets, skins): a trigger area on the
// item's object that a character takes the item through.
//
// When an object's first collider enters the trigger, the item stores that collider as
// the picking collider (`_pickingCollider`), the object as the picker, and calls
// PickItem(picker). The kit's PickItem runs the pickability test and, when it passes,
// PickSuccess:
//   1. Effects(): pickFeedbacks play at the item's position;
//   2. PickableItemEvent is raised with the item and the picker;
//   3. Pick(picker): what the item gives (subclasses);
//   4. disableObjectOnPick: the whole object is switched off, nothing else; otherwise
//      disableColliderOnPick (its colliders off) and then disableRendererOnPick (its
//      drawables off).
// A second collider of an object already inside (a character's feet sensor) does not
// pick again; leaving with every collider and coming back does. An item that was picked
// with none of the disable options set stays pickable that way.
//
// Subclasses override CheckIfPickable and Pick, and PickItem when the pick must wait
// (a rewarded video): such an override runs the test itself and calls PickSuccess when
// the wait is over; the picking collider, the character and the picker are kept until
// the next pick attempt (checked handles: test them, they may be gone by then).
//
// Feedbacks on the item's own object are cut when disableObjectOnPick switches it off,
// except those of delay 0, which play inside step 1: put longer ones on another object.
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

namespace Engine {

class Character;
class Collider2D;
class FeedbackPlayer;
class ItemPicker;

class PickableItem : public Component {
public:
    // Data.
    Ref<FeedbackPlayer> pickFeedbacks;  // may be empty
    bool disableObjectOnPick = true;
    bool disableColliderOnPick = false;
    bool disableRendererOnPick = false;
    Ref<ItemPicker> itemPicker;         // empty: the ItemPicker on this object, if there is one

    void Awake() override;
    void OnDisable() override;
    void OnTriggerEnter2D(Collider2D& other) override;
    void OnTriggerExit2D(Collider2D& other) override;

    // A picker touched the item (`picker` is the picking collider's object).
    virtual void PickItem(GameObject* picker);
    // The kit's test: the picking collider's object (or a parent) has a Character, which
    // is stored in `_character`, and the item picker, when there is one, allows it.
    virtual bool CheckIfPickable();

    // The picking collider's character from the last test, or nullptr.
    Character* character() const { return _character.Get(); }
    GameObject* picker() const { return _picker.Get(); }

protected:
    // What the item gives. `picker` may be null when it was destroyed during a wait.
    virtual void Pick(GameObject* /*picker*/) {}
    // The pick's look: pickFeedbacks at the item's position.
    virtual void Effects();
    // Steps 1-4 above, for the picker of the last attempt.
    void PickSuccess();

    Ref<Collider2D> _pickingCollider;
    Ref<Character> _character;
    Ref<GameObject> _picker;

private:
    struct Inside {
        Ref<Collider2D> collider;
        Ref<GameObject> owner;  // the collider's body object, or its own
        int pairs = 0;          // a collider can touch several of the item's colliders
    };
    std::vector<Inside> mInside;
};

}  // namespace Engine
