#pragma once
// The floating "+50" over a coin pickup: when it wakes, txtCoin shows "+" and the coins
// one pickup is worth (Config::COIN_ITEM, which the remote configuration may change).
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/render/TextRenderer.h"

class TxtCoinExplosion : public Engine::Component {
public:
    // Level data: the text shown in the world.
    Engine::Ref<Engine::TextRenderer> txtCoin;

    void Awake() override;
};
