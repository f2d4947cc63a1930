#pragma once
// The gifts (prefab "GiftsPanel"): up to five face-down cards, each hiding a locked skin
// won by watching its number of videos (GiftUIItem::Need: SKIN_PREMIUM_ADS_COUNT for a
// premium skin, SKIN_COIN_ADS_COUNT for the others). Cards 0 and 1 hold premium skins
// while any is locked, the rest rescue then coin skins. Progress is kept per card in
// Config's three gift arrays ("giftsSkin" the revealed skin, "giftsAdsCount" the videos,
// "giftsGet" taken), flushed at each change, so a revealed card keeps its skin and count
// across visits and launches; face-down cards are dealt anew on every visit.
//
// A card is done once its skin is the player's: taken here, or got elsewhere meanwhile
// (the daily prize, the collection), which shows the owned badge and counts as taken;
// its videos are not owed any more. When every shown card is revealed and done, the set
// is reset and five new cards are dealt: kNextSetDelay after the last take, or at once
// when the panel opens on a set that was finished elsewhere. With no locked skin left no
// card is shown.
//
// Shown by MainPanel (its gifts button) which calls Init(); fades in over kFade and the
// home screen out; btnBack hides it at once and fades the home screen in.
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Vector2.h"
#include "platform/tween/Tween.h"

namespace Utilities::Components {
class SimpleTMPButton;
}
class GiftUIItem;

class GiftsPanel : public Engine::Component {
public:
    using Button = Utilities::Components::SimpleTMPButton;

    Engine::Ref<Button> btnBack;
    Engine::Ref<Engine::GameObject> groupGiftUI;     // the cards go under it
    std::string giftUiItemPrefab = "GiftUIItem";
    std::vector<Engine::Vector2> cardPositions;      // anchored position of card 0..4 in groupGiftUI

    static constexpr int kCards = 5;
    static constexpr int kPremiumCards = 2;
    static constexpr float kFade = 0.35f;
    static constexpr float kNextSetDelay = 0.7f;  // seconds after the last take

    // The cards of the current deal, by position (empty where none was dealt).
    std::vector<Engine::Ref<GiftUIItem>> cards;

    // Deals and draws the cards (see the top of this file).
    void Init();
    void Close();

    void OnEnable() override;
    void OnDisable() override;

private:
    void Deal();
    // Every shown card is revealed and its skin owned (at least one card is shown).
    bool SetComplete() const;
    void OnTaken();
    Engine::Routine NextSetAfter(float seconds);

    bool mWired = false;
    Engine::Tween mFade;
};
