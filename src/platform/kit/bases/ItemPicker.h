#pragma once
// An optional gate on a PickableItem: the item asks it before every pick. The kit's
// answer is `allowPicking`; a game subclass overrides CanPick with its own rule (only
// while a quest is open, only one of a set, ...).
#include "platform/engine/Component.h"

namespace Engine {

class PickableItem;

class ItemPicker : public Component {
public:
    // Data.
    bool allowPicking = true;  // false: the items it guards cannot be picked

    // Whether `item` may be picked now. Called from the item's pickability test.
    virtual bool CanPick(PickableItem* item);
};

}  // namespace Engine
