/*
 * Writes the coin value into the label once, at Awake, so a later change of Config::COIN_ITEM does
 * not reach a label that is already awake.
 */
#include "home/TxtCoinExplosion.h"

#include <string>

#include "core/Config.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"

void TxtCoinExplosion::Awake() {
    if (!txtCoin) {
        Engine::Log::Warning("TxtCoinExplosion on " + gameObject()->Path() + ": no txtCoin to write the coin value in");
        return;
    }
    txtCoin->text = "+" + std::to_string(Config::COIN_ITEM);
}

STICKDUO_COMPONENT(TxtCoinExplosion) { type.Field(FIELD(txtCoin)); }
