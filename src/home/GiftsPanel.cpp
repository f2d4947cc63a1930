/*
 * Deals a set of gift cards from the skins the player does not own yet, and starts a new set once
 * each shown card is settled. Init calls Deal, which replaces the cards, and then asks SetComplete
 * whether the set is already finished. Progress lives in Config, not in the panel: revealed skins,
 * video counts and taken marks are read again on each deal. Cards reach back through two
 * callbacks, one that runs Init again after a video and one that starts the delayed check for the
 * next set.
 */
#include "home/GiftsPanel.h"

#include "core/Config.h"
#include "home/GiftUIItem.h"
#include "home/MainPanel.h"
#include "home/PanelFade.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/DataError.h"
#include "platform/engine/Log.h"
#include "platform/engine/SceneLoader.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/World.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "ui/SimpleTMPButton.h"

using Engine::Log;

void GiftsPanel::OnEnable() {
    if (!mWired) {
        mWired = true;
        if (Button* b = btnBack.Get()) b->AddListener([this] { Close(); });  // part of the panel
    }
    PanelFade::Shown(*this, mFade, kFade);
}

void GiftsPanel::OnDisable() { PanelFade::Hidden(*this, mFade); }

void GiftsPanel::Close() {
    if (gameObject()->activeSelf()) gameObject()->SetActive(false);
}

void GiftsPanel::Init() {
    Deal();
    // A set finished while the panel was closed (its last skins got elsewhere): a new one.
    if (SetComplete()) {
        Config::ResetGifts();
        Config::SaveGame();
        // This second deal is not checked again, so Init cannot loop.
        Deal();
    }
}

void GiftsPanel::Deal() {
    MainPanel* home = MainPanel::Instance();
    Engine::GameObject* group = groupGiftUI.Get();
    // Returns before anything is removed, so the old cards stay when there is nothing to deal
    // from.
    if (!home || !group || home->skinDatas.empty()) return;

    std::vector<SkinData> premium = home->GetSkinDatasNotUnlocked(1);
    std::vector<SkinData> others = home->GetSkinDatasNotUnlocked(2);
    for (const SkinData& e : home->GetSkinDatasNotUnlocked(3)) others.push_back(e);
    // Counted before skins already on cards are filtered out. If the only premium skin still
    // missing is on a card, the pool becomes empty but p0 stays 1, so the premium places remain
    // and the layout does not shift between deals.
    const size_t p0 = premium.size(), n0 = others.size();

    const std::vector<int> skins = Config::GetGiftsSkin();
    const std::vector<int> videos = Config::GetGiftsAdsCount();
    Engine::World& world = *gameObject()->world();
    // Hidden at once; they leave at the commit point and still count in the cards' turn order.
    for (Engine::Transform* child : std::vector<Engine::Transform*>(group->transform().children())) {
        // The loop runs over a copy of the child list, so changes to the hierarchy cannot disturb
        // it.
        child->gameObject()->SetActive(false);
        world.Destroy(child->gameObject());
    }
    // A position that is not dealt, or whose card stays hidden, keeps an empty entry, which
    // SetComplete skips.
    cards.assign(kCards, {});

    // A skin already on a card is not dealt twice.
    auto onACard = [&skins](const SkinData& e) {
        for (int id : skins)
            if (id == e.id) return true;
        return false;
    };
    std::erase_if(premium, onACard);
    std::erase_if(others, onACard);

    Engine::Ref<GiftsPanel> self(this);
    // A video may end after the panel was closed. The rebuild is skipped then, and the next Init
    // reads the new count from Config.
    auto rebuild = [self] {
        if (GiftsPanel* panel = self.Get(); panel && panel->isActiveAndEnabled()) panel->Init();
    };
    auto taken = [self](GiftUIItem*) {
        if (GiftsPanel* panel = self.Get()) panel->OnTaken();
    };
    const Engine::SceneLoader* loader = Engine::SceneManager::Loader();
    auto deal = [&](int pos, std::vector<SkinData>& pool) {
        const int stored = pos < static_cast<int>(skins.size()) ? skins[static_cast<size_t>(pos)] : 0;
        SkinData entry;
        // A revealed skin goes back to its own position. Otherwise one is drawn at random and
        // taken out of the pool, so two cards of a deal do not draw the same entry.
        if (const SkinData* e = stored != 0 ? home->SkinDataOf(stored) : nullptr) {
            entry = *e;
        } else if (!pool.empty()) {
            const size_t k = static_cast<size_t>(Config::EasyRandom(0, static_cast<int>(pool.size())));
            entry = pool[k];
            pool.erase(pool.begin() + static_cast<std::ptrdiff_t>(k));
        } else if (const SkinData* first = home->SkinDataOf(0)) {
            entry = *first;
        }
        Engine::GameObject* go = nullptr;
        try {
            if (loader) go = loader->InstantiatePrefab(world, giftUiItemPrefab, &group->transform());
        } catch (const Engine::DataError& error) {
            Log::Error(std::string("GiftsPanel: the card prefab cannot be made: ") + error.what());
        }
        GiftUIItem* card = go ? go->GetComponent<GiftUIItem>() : nullptr;
        // A card that cannot be made is logged and leaves its place empty; the return ends only
        // this position, and the others are still dealt.
        if (!card) {
            if (go) world.Destroy(go);
            Log::Error("GiftsPanel: no GiftUIItem from the prefab \"" + giftUiItemPrefab + "\"");
            return;
        }
        go->name("Gift" + std::to_string(pos));
        if (pos < static_cast<int>(cardPositions.size()))
            if (auto* rect = go->GetComponent<Engine::RectTransform>())
                rect->anchoredPosition(cardPositions[static_cast<size_t>(pos)]);
        // Id 0 with nothing stored means the pool ran out: the card is made but stays hidden and
        // is not entered in `cards`.
        const bool shown = entry.id != 0 || stored != 0;
        go->SetActive(shown);
        const int count = pos < static_cast<int>(videos.size()) ? videos[static_cast<size_t>(pos)] : 0;
        card->Init(pos, entry, stored, count, rebuild, taken);
        if (shown) cards[static_cast<size_t>(pos)] = card;
    };

    // `pos` carries on from one loop to the next: premium cards take the first places and the
    // others follow. With no premium skin missing, the others start at 0 and fill all kCards
    // places.
    int free = kCards, pos = 0;
    if (p0 >= 1) {
        for (; pos < kPremiumCards; ++pos) deal(pos, premium);
        free = kCards - kPremiumCards;
    }
    if (n0 >= 1)
        for (int i = 0; i < free; ++i, ++pos) deal(pos, others);
}

bool GiftsPanel::SetComplete() const {
    const std::vector<int> skins = Config::GetGiftsSkin();
    const std::vector<int> got = Config::GetGiftsGet();
    int shown = 0;
    for (size_t i = 0; i < cards.size(); ++i) {
        if (!cards[i]) continue;
        ++shown;
        const int id = i < skins.size() ? skins[i] : 0;
        if (id == 0) return false;  // still face down
        // A card is settled by its taken mark or by the player owning the skin, however it was
        // got.
        if ((i >= got.size() || got[i] == 0) && !Config::GetUnlockSkin(id)) return false;
    }
    // No shown cards does not count as complete; otherwise a deal that produced nothing would make
    // Init reset the gifts.
    return shown > 0;
}

void GiftsPanel::OnTaken() { StartCoroutine(NextSetAfter(kNextSetDelay)); }

Engine::Routine GiftsPanel::NextSetAfter(float seconds) {
    co_await Engine::WaitForSeconds(seconds);
    // Each taken card starts its own wait, so this ends most of them while other cards are open.
    // It also stops a late one when a new set has been dealt meanwhile, since its cards are still
    // face down.
    if (!SetComplete()) co_return;
    // Without the reset first, Init would put the stored skins back on the cards.
    Config::ResetGifts();
    Config::SaveGame();
    Init();
}

STICKDUO_COMPONENT(GiftsPanel) {
    type.Field(FIELD(btnBack)).Field(FIELD(groupGiftUI)).Field(FIELD(giftUiItemPrefab)).Field(FIELD(cardPositions));
}
