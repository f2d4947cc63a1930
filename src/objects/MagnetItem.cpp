/*
 * Hands a timed magnet to the level controller when picked, and uses the controller's record of
 * free picks to decide whether later items need a video.
 */
#include "objects/MagnetItem.h"

#include "level/StickmanManager.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"

// Only ever turns byAds on, so an item already set to need a video keeps that setting.
void MagnetItem::ApplyOfferRules() {
    if (StickmanManager* level = StickmanManager::Instance(); level && level->FreePickTaken(kKind)) byAds = true;
}

void MagnetItem::OnFreePick() {
    if (StickmanManager* level = StickmanManager::Instance()) level->TakeFreePick(kKind);
}

void MagnetItem::Pick(Engine::GameObject* /*picker*/) {
    if (StickmanManager* manager = StickmanManager::Instance()) {
        manager->PickedMagnet(kMagnetSeconds);
        return;
    }
    Engine::Log::Warning("MagnetItem " + gameObject()->Path() + ": no level controller to give the magnet to");
}

STICKDUO_COMPONENT(MagnetItem, "PickableItem") {
    type.Field(FIELD(byAds)).Field(FIELD(objAds)).Field(FIELD(objCollect));
}
