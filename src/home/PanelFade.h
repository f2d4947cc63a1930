#pragma once
// How a home panel comes and goes over the home screen: shown, it fades its own
// CanvasGroup (when it has one) from 0 to 1 in `seconds`, linearly, while the home's
// buttons fade back (MainPanel::FadeOut); hidden, its fade stops and the home comes back
// (MainPanel::FadeIn), unless the panel is being destroyed with its scene.
#include "platform/tween/Tween.h"

namespace Engine {
class Component;
}  // namespace Engine

class PanelFade {
public:
    // From the panel's OnEnable; `fade` is the panel's own tween handle.
    static void Shown(Engine::Component& panel, Engine::Tween& fade, float seconds);
    // From the panel's OnDisable.
    static void Hidden(Engine::Component& panel, Engine::Tween& fade);
};
