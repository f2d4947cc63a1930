#pragma once
// A stickman's key: only the stickman whose swap order is OderPlayerType can take it.
// Taking it reports the order and the key's world position to the level controller,
// which marks the key held and flies its HUD icon in from there; the base's disable
// options then take the key out of the level. A touch by the other stickman (or by a
// character without a swap ability) is ignored without a word.
#include "platform/kit/bases/PickableItem.h"

class KeyItem : public Engine::PickableItem {
public:
    // Level data.
    int OderPlayerType = 0;  // order (0 blue, 1 red) of the stickman the key belongs to

    // The kit's test, and the picking character's swap order must be OderPlayerType.
    bool CheckIfPickable() override;

protected:
    // StickmanManager::PickedKey(OderPlayerType, the key's world position).
    void Pick(Engine::GameObject* picker) override;
};
