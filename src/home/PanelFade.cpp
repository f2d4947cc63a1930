/*
 * Both calls work on one tween handle owned by the panel, so Hidden can stop what Shown started.
 */
#include "home/PanelFade.h"

#include "home/MainPanel.h"
#include "platform/engine/GameObject.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/CanvasGroup.h"

void PanelFade::Shown(Engine::Component& panel, Engine::Tween& fade, float seconds) {
    if (auto* g = panel.GetComponent<Engine::CanvasGroup>()) {
        // The old fade stops before alpha is reset; otherwise two tweens could write the same
        // alpha.
        fade.Kill();
        g->alpha = 0.0f;
        fade = Engine::Tweens::To(g, [g] { return g->alpha; }, [g](float a) { g->alpha = a; }, 1.0f, seconds)
                   .SetEase(Engine::Ease::Linear);
    }
    if (MainPanel* home = MainPanel::Instance()) home->FadeOut();
}

void PanelFade::Hidden(Engine::Component& panel, Engine::Tween& fade) {
    fade.Kill();
    if (panel.gameObject()->IsDestroying()) return;
    if (MainPanel* home = MainPanel::Instance()) home->FadeIn();
}
