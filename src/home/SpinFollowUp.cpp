/*
 * Fades a panel's CanvasGroup in and out through a tween the caller owns, and unlocks a random
 * skin. Shown and Close each kill the caller's running fade before starting their own, so two
 * fades never write the same alpha. Both leave the home screen's fade alone while the wheel is
 * active in the hierarchy.
 */
#include "home/SpinFollowUp.h"

#include "core/Config.h"
#include "home/MainPanel.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/CanvasGroup.h"

namespace {

bool SpinWheelIsOpen(const MainPanel& home) {
    const Engine::GameObject* wheel = home.spinPanel.Get();
    return wheel && wheel->activeInHierarchy();
}

}  // namespace

void SpinFollowUp::Shown(Engine::Component& panel, Engine::Tween& fade, float seconds) {
    if (auto* g = panel.GetComponent<Engine::CanvasGroup>()) {
        fade.Kill();
        g->alpha = 0.0f;
        // Undoes the false that an earlier Close left, without which a reopened panel would take
        // no presses.
        g->blocksRaycasts = true;
        fade = Engine::Tweens::To(g, [g] { return g->alpha; }, [g](float a) { g->alpha = a; }, 1.0f, seconds)
                   .SetEase(Engine::Ease::Linear);
    }
    if (MainPanel* home = MainPanel::Instance())
        if (!SpinWheelIsOpen(*home)) home->FadeOut();
}

void SpinFollowUp::Close(Engine::Component& panel, Engine::Tween& fade, float seconds, std::function<void()> onHidden) {
    if (MainPanel* home = MainPanel::Instance())
        if (!SpinWheelIsOpen(*home)) home->FadeIn();
    Engine::GameObject* go = panel.gameObject();
    // The object goes inactive before onHidden runs, so a callback that opens another panel finds
    // this one already hidden.
    auto hide = [go, onHidden = std::move(onHidden)] {
        go->SetActive(false);
        if (onHidden) onHidden();
    };
    auto* g = panel.GetComponent<Engine::CanvasGroup>();
    fade.Kill();
    // With nothing to fade, the panel hides at once and onHidden runs before Close returns.
    if (!g) {
        hide();
        return;
    }
    g->alpha = 1.0f;
    g->blocksRaycasts = false;  // nothing on it is pressed while it fades away
    fade = Engine::Tweens::To(g, [g] { return g->alpha; }, [g](float a) { g->alpha = a; }, 0.0f, seconds)
               .SetEase(Engine::Ease::Linear)
               .OnComplete(std::move(hide));
}

int SpinFollowUp::UnlockRandomSkin() {
    MainPanel* home = MainPanel::Instance();
    // The locked skins are listed by the home panel, so without one the result is also -1 and
    // nothing changes.
    if (!home) return -1;
    const std::vector<SkinData> locked = home->GetSkinDatasNotUnlocked(-1);
    if (locked.empty()) return -1;
    const int id = locked[static_cast<size_t>(Config::EasyRandom(0, static_cast<int>(locked.size())))].id;
    Config::SetUnlockSkin(id);  // flushes: the skin is owned from now on
    Config::currentSkin(id);
    Config::SaveGame();
    home->ChoiceSkin(id);
    return id;
}
