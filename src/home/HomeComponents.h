#pragma once
// Component types of the home screen folder, for scene data.
#include "platform/engine/ComponentRegistry.h"

// Registers the reward effects with their fields:
//   ParticleGold      soundCoinExplosion, soundCoin, transformTarget, minSpeed, maxSpeed, system
//   TxtCoinExplosion  txtCoin
//   FireworkUI        childs, soundFirework
//   Toast             imgBG, txtMessage
//   LockScreen        (none)
//   ImageChanger      imgIcon, imgSkins
// and routes AdsManager::showToast to Toast::Instance()->ShowInfo, so the first message
// of a run makes the banner.
void RegisterHomeComponents(Engine::ComponentRegistry& registry);
