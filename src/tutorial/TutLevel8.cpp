#include "tutorial/TutLevel8.h"

#include "level/StickmanManager.h"
#include "platform/kit/gui/TouchAxisPad.h"
#include "platform/kit/gui/TouchButton.h"
#include "tutorial/TutLevelBindings.h"

using namespace Engine;

Routine TutLevel8::Script() {
    // 1. Free play until a switch has moved a platform all the way.
    co_await WaitUntil([] {
        StickmanManager* manager = StickmanManager::Instance();
        return manager && manager->movingPlatformPressed;
    });

    // 2. Everything off for a moment.
    HideAll();
    co_await WaitForSeconds(kBeforeSwap);

    // 3. Swap to the other one; the press may come at any later time.
    TeachSwap(txtSwap);
}

STICKDUO_COMPONENT(TutLevel8) { BindTutLevelFields(type).Field(FIELD(txtSwap)); }
