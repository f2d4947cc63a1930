#include "tutorial/TutLevel2.h"

#include "platform/kit/gui/TouchAxisPad.h"
#include "platform/kit/gui/TouchButton.h"
#include "tutorial/TutLevelBindings.h"

using namespace Engine;

Routine TutLevel2::Script() {
    // 1. The camera button alone.
    HideAll();
    ShowHand(false);
    ShowLock(true);
    PointAt(btnCamera.Get());
    Show(btnCamera.Get(), true);
    Show(txtCamera, true);
    ListenFor(btnCamera.Get(), [this] {
        ShowLock(false);
        ShowHand(false);
        Show(txtCamera, false);
        Show(btnLeft.Get(), true);
        Show(btnRight.Get(), true);
        Show(btnSwap.Get(), true);
        Show(btnJump.Get(), true);
    });
    co_await WaitForPress();

    // 2-3. Free play until one stickman is through its door.
    co_await WaitForGate(0, 1);
    HideAll();
    co_await WaitForSeconds(kBeforeSwap);

    // 4. Swap to the other one; the press may come at any later time.
    TeachSwap(txtSwap);
}

STICKDUO_COMPONENT(TutLevel2) { BindTutLevelFields(type).Field(FIELD(txtCamera)).Field(FIELD(txtSwap)); }
