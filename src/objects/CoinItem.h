#pragma once
// A coin: any character takes it and the attempt's points grow by Config::COIN_ITEM
// (through the kit's PointsEvent, which the GameManager applies). The level controller
// adds the attempt's points to the stored coins when the level is left.
#include "platform/kit/bases/PickableItem.h"

class CoinItem : public Engine::PickableItem {
public:
    // The kit's test: a character, and the item picker (if any) allows it.
    bool CheckIfPickable() override;

protected:
    // Raises PointsEvent Add with Config::COIN_ITEM.
    void Pick(Engine::GameObject* picker) override;
};
