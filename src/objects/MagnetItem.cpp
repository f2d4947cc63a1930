#include "objects/MagnetItem.h"

#include "core/Config.h"
#include "level/StickmanManager.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "tutorial/TutLevel2.h"

void MagnetItem::ApplyOfferRules() {
    if (Config::currentSceneIndex() == 2 && TutLevel2::magnetClaimed) byAds = true;
}

void MagnetItem::OnFreePick() {
    if (Config::currentSceneIndex() == 2 && !TutLevel2::magnetClaimed) TutLevel2::magnetClaimed = true;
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
