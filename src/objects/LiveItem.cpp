/*
 * Gives lives through the GameManager when picked. ApplyOfferRules and OnFreePick share the
 * level's record of free picks under kKind: one writes it, the other reads it to turn later items
 * into video offers.
 */
#include "objects/LiveItem.h"

#include "level/StickmanManager.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Mathf.h"
#include "platform/engine/Log.h"
#include "platform/kit/managers/GameManager.h"
#include "platform/render/TextRenderer.h"

void LiveItem::Awake() {
    RewardedPickableItem::Awake();
    if (Engine::TextRenderer* label = txtCountLive.Get()) label->text = "+" + std::to_string(NumberOfAddedLives);
}

void LiveItem::ApplyOfferRules() {
    if (StickmanManager* level = StickmanManager::Instance(); level && level->FreePickTaken(kKind)) byAds = true;
}

void LiveItem::OnFreePick() {
    if (StickmanManager* level = StickmanManager::Instance()) level->TakeFreePick(kKind);
}

void LiveItem::Pick(Engine::GameObject* /*picker*/) {
    Engine::GameManager* game = Engine::GameManager::Instance();
    if (!game) {
        Engine::Log::Warning("LiveItem " + gameObject()->Path() + ": no GameManager to give lives to");
        return;
    }
    // A negative NumberOfAddedLives counts as 0 in this branch, and the sum saturates instead of
    // overflowing.
    if (game->maximumLives <= 0) {
        // Lives are not counted here: clamping to a maximum of 0 would wipe them.
        game->currentLives = Engine::Mathf::SaturatingAdd(game->currentLives, std::max(NumberOfAddedLives, 0));
        game->RefreshLifeContainers();
        return;
    }
    // Lives come before containers: at 3 of 3, one life and one unfilled container give 3 of 4,
    // where the other order would give 4 of 4.
    game->GainLives(NumberOfAddedLives);
    if (NumberOfAddedEmptyContainers > 0) game->AddLives(NumberOfAddedEmptyContainers, FillAddedContainers);
    // Comes last so that maximumLives already includes the containers just added.
    if (FillAllContainers) game->GainLives(game->maximumLives);
}

STICKDUO_COMPONENT(LiveItem, "PickableItem") {
    type.Field(FIELD(txtCountLive))
        .Field(FIELD(NumberOfAddedLives))
        .Field(FIELD(NumberOfAddedEmptyContainers))
        .Field(FIELD(FillAddedContainers))
        .Field(FIELD(FillAllContainers))
        .Field(FIELD(byAds))
        .Field(FIELD(objAds))
        .Field(FIELD(objCollect));
}
