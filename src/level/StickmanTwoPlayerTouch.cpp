/*
 * Decides afresh in every LateUpdate whether the split controls belong on screen, and calls Show
 * only when the answer changes. While they are up, the same step switches off whichever kit groups
 * are active and remembers them in mHidden. Show(false), reached from LateUpdate or OnDisable,
 * empties that list again.
 */
#include "level/StickmanTwoPlayerTouch.h"

#include <algorithm>

#include "level/StickmanSwapManager.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/kit/gui/GUIManager.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/UISystem.h"

bool StickmanTwoPlayerTouch::WideScreen(Engine::Vector2 screen) {
    // Past this test both sides are positive, so the division below cannot be by zero.
    if (screen.x <= 0.0f || screen.y <= 0.0f) return false;
    if (screen.x > screen.y) return true;
    // A 1536x2048 portrait tablet gives 0.75 and passes; a 1080x1920 phone gives 0.5625 and fails
    // until it is turned.
    return std::min(screen.x, screen.y) / std::max(screen.x, screen.y) >= kTabletShare;
}

void StickmanTwoPlayerTouch::LateUpdate() {
    if (!mSwaps) mSwaps = Engine::Ref<StickmanSwapManager>(gameObject()->world()->FindObjectOfType<StickmanSwapManager>());
    const StickmanSwapManager* swaps = mSwaps.Get();
    const Engine::UISystem* ui = Engine::UISystem::Current();
    const Engine::GUIManager* gui = Engine::GUIManager::Instance();
    const bool want = swaps && swaps->twoPlayers() && ui && WideScreen(ui->screenSize()) && (!gui || gui->controlsShown());
    if (want != mShown) Show(want);
    if (!mShown || !gui) return;
    // The kit shows its groups again when the device changes: they stay hidden meanwhile.
    for (const Engine::Ref<Engine::CanvasGroup>& group : {gui->arrows, gui->joystick, gui->buttons}) {
        Engine::GameObject* go = group ? group->gameObject() : nullptr;
        // Only groups found active are recorded, so Show(false) does not switch on one that was
        // already off.
        if (!go || !go->activeSelf()) continue;
        go->SetActive(false);
        mHidden.emplace_back(go);
    }
}

void StickmanTwoPlayerTouch::OnDisable() {
    if (mShown) Show(false);
}

void StickmanTwoPlayerTouch::Show(bool show) {
    mShown = show;
    if (Engine::GameObject* h = halves.Get(); h && h->activeSelf() != show) h->SetActive(show);
    if (show) return;
    // Back only while the kit wants its controls: hidden for a keyboard, it shows them
    // itself on the next touch.
    const Engine::GUIManager* gui = Engine::GUIManager::Instance();
    if (!gui || gui->controlsShown())
        for (const Engine::Ref<Engine::GameObject>& go : mHidden)
            if (Engine::GameObject* g = go.Get()) g->SetActive(true);
    mHidden.clear();
}

STICKDUO_COMPONENT(StickmanTwoPlayerTouch) { type.Field(FIELD(halves)); }
