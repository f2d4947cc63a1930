#pragma once
// The lives and coins counters of a panel that covers the home screen (prefab "Wallet"),
// placed where the home screen's own counters are, so the coin and life bursts
// (MainPanel::PlayCoinFX, which fly to the home counters' icons) land on them. It reads
// Config every frame (the store keeps values in memory) and counts a grown coin balance
// up over kCountSeconds; a balance that fell is shown at once.
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

namespace Engine {
class Text;
}

class WalletUI : public Engine::Component {
public:
    Engine::Ref<Engine::Text> txtCoin, txtLive;

    static constexpr float kCountSeconds = 0.8f;

    // The coins the label shows now (mid count included).
    int shownCoins() const { return mShown; }

    void OnEnable() override;
    void Update() override;

private:
    void ShowCoins(int coins);

    int mShown = -1;
    int mTarget = -1;
    int mLives = -1;
    int mFrom = 0;
    float mElapsed = 0.0f;
};
