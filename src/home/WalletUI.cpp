/*
 * Keeps two labels in step with Config by polling it in Update. Lives are rewritten when they
 * change; coins run from mFrom to mTarget as mElapsed grows, and mShown holds the number last put
 * on show.
 */
#include "home/WalletUI.h"

#include <algorithm>

#include "core/Config.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Time.h"
#include "platform/ui/Text.h"

void WalletUI::OnEnable() {
    // A panel opening shows the balance as it is, without counting up to it.
    mTarget = Config::currentCoins();
    mFrom = mTarget;
    mElapsed = kCountSeconds;
    ShowCoins(mTarget);
    mLives = -1;
    Update();
}

void WalletUI::Update() {
    const int lives = Config::currentLives();
    if (lives != mLives) {
        mLives = lives;
        if (Engine::Text* t = txtLive.Get()) t->text = std::to_string(lives);
    }
    const int coins = Config::currentCoins();
    if (coins != mTarget) {
        // Growth during a count goes on from the number shown: at 120 on the way to 200, a new
        // balance of 300 counts from 120 to 300. A fall sets the time to its end, so this same
        // Update shows it.
        mFrom = coins > mTarget ? mShown : coins;
        mTarget = coins;
        mElapsed = coins > mFrom ? 0.0f : kCountSeconds;
    }
    if (mShown == mTarget) return;
    mElapsed = std::min(kCountSeconds, mElapsed + Engine::Time::unscaledDeltaTime());
    const float t = mElapsed / kCountSeconds;
    const float eased = 1.0f - (1.0f - t) * (1.0f - t);  // out-quad, as the home counter
    ShowCoins(t >= 1.0f ? mTarget : mFrom + static_cast<int>(static_cast<float>(mTarget - mFrom) * eased));
}

void WalletUI::ShowCoins(int coins) {
    if (coins == mShown) return;
    mShown = coins;
    if (Engine::Text* t = txtCoin.Get()) t->text = Config::ToKKKString(coins);
}

STICKDUO_COMPONENT(WalletUI) { type.Field(FIELD(txtCoin)).Field(FIELD(txtLive)); }
