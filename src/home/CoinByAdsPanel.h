#pragma once
// Coins for a video (prefab "CoinByAdsPanel"): a small dialog that pays
// MainPanel::kCoinByAds coins for each watched video, again and again while it is open.
// The skin collection opens it (MainPanel::ShowCoinByAdsPanel) when a random unlock
// lacks coins that one video would make up. A video closed early or failing pays
// nothing and leaves the dialog open. Paid coins are stored and flushed at once, then
// fly into the counters (the dialog's WalletUI sits over the home counters).
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Vector2.h"

namespace Engine {
class Text;
}
namespace Utilities::Components {
class SimpleTMPButton;
}

class CoinByAdsPanel : public Engine::Component {
public:
    using Button = Utilities::Components::SimpleTMPButton;

    Engine::Ref<Button> btnBack1, btnBack2, btnWatchAds;
    Engine::Ref<Engine::Text> txtCoin;
    std::string soundReward = "reward";

    // Where the coins burst from, in the home canvas (origin at its centre).
    static inline const Engine::Vector2 kFxFrom{0.0f, 110.0f};

    void Close();

    void OnEnable() override;
    void OnDisable() override;

private:
    void OnWatch();

    bool mWired = false;
};
