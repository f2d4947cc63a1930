/*
 * Turns a picked coin into a PointsEvent that adds its value, and leaves the question of who may
 * pick to PickableItem.
 */
#include "objects/CoinItem.h"

#include "core/Config.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/kit/managers/PointsEvent.h"

bool CoinItem::CheckIfPickable() { return PickableItem::CheckIfPickable(); }

void CoinItem::Pick(Engine::GameObject* /*picker*/) {
    Engine::PointsEvent::Trigger(Engine::PointsMethods::Add, Config::COIN_ITEM);
}

STICKDUO_COMPONENT(CoinItem, "PickableItem") {}
