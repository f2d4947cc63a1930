/*
 * Blocks or frees input by switching its own object; Awake claims the instance and then hides it.
 */
#include "home/LockScreen.h"

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/engine/World.h"

void LockScreen::Show() { gameObject()->SetActive(true); }

void LockScreen::Hide() { gameObject()->SetActive(false); }

// Also false while a parent is inactive.
bool LockScreen::isShown() const { return gameObject()->activeInHierarchy(); }

void LockScreen::Awake() {
    Singleton::Claim(this);
    gameObject()->SetActive(false);
}

STICKDUO_COMPONENT(LockScreen) {}
