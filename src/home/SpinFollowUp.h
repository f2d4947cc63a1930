#pragma once
// What the spin wheel's two follow-up panels (SpinMorePanel, SpinBonusPanel) share: how
// they come and go, and the random skin a prize unlocks.
//
// Shown, a panel fades its own CanvasGroup in over `seconds`; closed, it fades out and
// then hides, and `onHidden` runs. The home screen's own fade follows as for any panel
// (MainPanel::FadeOut / FadeIn), except while the wheel is open under the panel: the
// wheel already keeps the home faded out, and fading it back in behind the wheel would
// show through the wheel's backdrop.
#include <functional>

#include "platform/tween/Tween.h"

namespace Engine {
class Component;
}

class SpinFollowUp {
public:
    static void Shown(Engine::Component& panel, Engine::Tween& fade, float seconds);
    static void Close(Engine::Component& panel, Engine::Tween& fade, float seconds, std::function<void()> onHidden);
    // Unlocks a skin drawn uniformly among those not owned, wears it and shows it in the
    // home's carousel; the skin's id, or -1 when every skin is owned (nothing changes).
    static int UnlockRandomSkin();
};
