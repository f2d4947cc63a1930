#include "tutorial/TutLevel1.h"

#include "platform/kit/gui/TouchAxisPad.h"
#include "platform/kit/gui/TouchButton.h"
#include "platform/ui/Text.h"
#include "tutorial/TutLevelBindings.h"

using namespace Engine;

void TutLevel1::Caption(const char* text) {
    if (Text* label = txtInfo.Get()) label->text = text;
}

Routine TutLevel1::Script() {
    // 1. Walk right toward the blue key and door.
    HideAll();
    ShowHand(false);
    ShowLock(true);
    Caption(kCaptionBlueDoor);
    Show(btnRight.Get(), true);
    PointAt(btnRight.Get());
    ListenFor(btnRight.Get());
    co_await WaitForPress();

    // 2-3. Free to walk until the blue stickman is through its door.
    ShowLock(false);
    Caption("");
    co_await WaitForGate(0);
    co_await WaitForSeconds(kAfterDoor);
    Show(btnRight.Get(), false);
    ShowHand(false);
    co_await WaitForSeconds(kBeforeSwap);

    // 4-5. Swap to the red stickman; the button goes for good.
    ShowLock(true);
    Show(btnSwap.Get(), true);
    PointAt(btnSwap.Get());
    ListenFor(btnSwap.Get(), [this] {
        ShowLock(false);
        Show(btnSwap.Get(), false);
        ShowHand(false);
    });
    co_await WaitForPress();
    co_await WaitForSeconds(kBeforeJump);

    // 6-7. Jump.
    ShowLock(true);
    Show(btnJump.Get(), true);
    PointAt(btnJump.Get());
    ListenFor(btnJump.Get(), [this] {
        ShowLock(false);
        Show(btnJump.Get(), false);
        ShowHand(false);
    });
    co_await WaitForPress();
    co_await WaitForSeconds(kBeforeLastWalk);

    // 8-10. Walk the red stickman to its door.
    ShowLock(true);
    Caption(kCaptionRedDoor);
    Show(btnRight.Get(), true);
    PointAt(btnRight.Get());
    ListenFor(btnRight.Get());
    co_await WaitForPress();
    ShowLock(false);
    co_await WaitForGate(1);
    Caption("");  // done: the win's banner shows alone
    co_await WaitForSeconds(kAfterDoor);
    Show(btnRight.Get(), false);
    ShowHand(false);
}

STICKDUO_COMPONENT(TutLevel1) { BindTutLevelFields(type).Field(FIELD(txtInfo)); }
